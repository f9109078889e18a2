// The events the event loop hands its one callback, and the loop control
// through which the callback answers.
#pragma once

#include <cstdint>
#include <variant>

#include "shell/menu.hpp"

namespace quillmere::platform {

enum class StartCause : std::uint8_t {
  // The application has finished launching; comes once per run.
  InitialLaunch,
  // A second launch asked the running application to show itself.
  Reactivated,
};

struct LoopStarted {
  StartCause cause;
};

enum class WindowEventKind : std::uint8_t {
  // The close button or the window manager asked to close; the window stays.
  CloseRequested,
  Resized,
  FocusChanged,
};

struct WindowEvent {
  WindowEventKind kind;
};

enum class MenuOrigin : std::uint8_t { MenuBar, ContextMenu };

// A custom menu item was chosen, by the mouse or by its key.
struct MenuActivation {
  shell::MenuId id;
  MenuOrigin origin = MenuOrigin::MenuBar;
};

struct RedrawRequested {};

// The menu's Quit, or its key, in the window or in one of its dialogs.
struct QuitRequested {};

// The page's outcome after check_before_close (close_check.hpp): `leave`
// when nothing asked to stay or the user chose to leave.
struct PageLeaveAnswered {
  bool leave;
};

// The last event: the loop is ending and releases the callback next.
struct LoopDestroyed {};

using Event = std::variant<LoopStarted, WindowEvent, MenuActivation, RedrawRequested, QuitRequested,
                           PageLeaveAnswered, LoopDestroyed>;

// Sleep until the next event.
struct Wait {};

// End the loop and the process with `code`. Final once written.
struct Exit {
  std::int32_t code = 0;
};

using LoopControl = std::variant<Wait, Exit>;

}  // namespace quillmere::platform
