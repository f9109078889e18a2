// What a view does with the notifications a page shows once it may
// (permission_requests.hpp): the portable side decides what a notice says
// (shell::page_notice) and how many a site shows (shell::NoticeRate, whose
// first dropped notification of a run is one line on standard error,
// shell::dropped_notices_line); a backend posts them on the desktop and
// tells the page of clicks. Main thread only.
//
// A view keeps these promises (web_view.hpp):
// - each notification NoticeRate lets through shows on the desktop as
//   page_notice words it, as plain text; one it drops is closed for the
//   page;
// - where no notification service runs, nothing shows and the page is not
//   told one showed;
// - a click on one brings the window forward and reaches the page; a
//   notification the page closes is withdrawn from the desktop.
#pragma once
