// What a view does with a page's alert, confirm and prompt and with the
// question before a page is left: the portable side words them (shell/
// page_dialog_words.hpp) and bounds them (shell/script_dialog_run.hpp); a
// backend asks them and gives the page the answer. Main thread only.
//
// A view keeps these promises (web_view.hpp):
// - each is asked in a dialog modal to the window (a minimised one comes up
//   first), titled with the application's name, in the words of
//   shell::script_dialog_words for the frame that asks (shell::Asker: a
//   frame of another origin than the page's, or one the backend cannot
//   tell, is an embedded page, never the page), the page's text shown as
//   plain text;
// - a prompt's default longer than its field holds comes back whole
//   (shell::prompt_field);
// - the menu's Quit keys work in them;
// - from a page's third dialog on the user may stop its dialogs until
//   another page loads or it is reloaded (shell::ScriptDialogRun).
#pragma once
