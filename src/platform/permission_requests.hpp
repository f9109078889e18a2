// What a view does when a page asks for the camera, the microphone, the
// screen or leave to show notifications. The portable side words the
// question (permissions/permission_questions.hpp) and keeps the answers to
// notification requests (permissions/NotificationAnswers, which the engine
// borrows: web_engine.hpp); a backend asks and tells the page. Main thread
// only.
//
// A view keeps these promises (web_view.hpp):
// - capture starts only after the user allowed it, asked once per request
//   with permissions::permission_question for the capability and the
//   page's origin, as a question of page_question.hpp (Deny refuses, Allow
//   accepts);
// - a page that asks to show notifications gets the answer kept for its
//   origin (NotificationAnswers::decision) without a question; otherwise it
//   is asked the same way, and what the user did goes to
//   NotificationAnswers::answered: Allow, Deny, or neither (Escape, the
//   dialog gone with its window);
// - a page's navigator.permissions query for notifications, and each web
//   process as it starts, learn the kept answers.
#pragma once
