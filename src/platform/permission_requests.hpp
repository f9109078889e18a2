// What a view does when a page asks for the camera, the microphone, the
// screen or leave to show notifications. Main thread only.
//
// A view keeps these promises (web_view.hpp):
// - capture starts only after the user allowed it in a question that names
//   the page's origin, asked once per request;
// - a page that asks to show notifications is asked once per origin, and
//   the answer is remembered in the website data (website_data.hpp);
// - a page's navigator.permissions query for notifications, and each web
//   process as it starts, learn the remembered answers.
#pragma once
