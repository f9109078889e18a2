// Signal handlers whose lifetime is tied to the object they use.
#pragma once

#include <glib-object.h>

namespace quillmere::platform::gtk {

// One handler of one signal, disconnected when this goes: keep it in the
// object whose pointer the handler gets, and the handler can never run on
// that object after it is gone. An instance finalized first has taken its
// handlers with it; the weak reference tells.
class [[nodiscard]] SignalConnection {
 public:
  SignalConnection(gpointer instance, const char* signal, GCallback handler, gpointer data);
  SignalConnection(SignalConnection&& other) noexcept;
  SignalConnection& operator=(SignalConnection&& other) noexcept;
  SignalConnection(const SignalConnection&) = delete;
  SignalConnection& operator=(const SignalConnection&) = delete;
  ~SignalConnection();

 private:
  void disconnect() noexcept;
  void take(SignalConnection& other) noexcept;

  GWeakRef instance_;
  gulong id_ = 0;
};

}  // namespace quillmere::platform::gtk
