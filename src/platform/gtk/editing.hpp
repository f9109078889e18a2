// The editing commands of the application menu, carried out by whatever
// holds the window's keyboard focus (the web view).
#pragma once

#include <cstdint>
#include <functional>

namespace quillmere::platform::gtk {

enum class EditingCommand : std::uint8_t { Copy, Cut, Paste, Undo, Redo, SelectAll };

using EditingTarget = std::function<void(EditingCommand)>;

}  // namespace quillmere::platform::gtk
