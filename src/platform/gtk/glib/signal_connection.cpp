/*
 * Connects a handler and remembers its instance weakly together with the handler's id, so either
 * the instance or the connection may go first. A move registers a new weak reference, since
 * GObject tracks each GWeakRef by its address, and leaves the source with nothing to disconnect.
 */
#include "platform/gtk/glib/signal_connection.hpp"

namespace quillmere::platform::gtk {

SignalConnection::SignalConnection(gpointer instance, const char* signal, GCallback handler,
                                   gpointer data)
    : id_(g_signal_connect(instance, signal, handler, data)) {
  g_weak_ref_init(&instance_, instance);
}

SignalConnection::SignalConnection(SignalConnection&& other) noexcept {
  g_weak_ref_init(&instance_, nullptr);
  take(other);
}

SignalConnection& SignalConnection::operator=(SignalConnection&& other) noexcept {
  if (this != &other) {
    disconnect();
    take(other);
  }
  return *this;
}

SignalConnection::~SignalConnection() {
  disconnect();
  g_weak_ref_clear(&instance_);
}

void SignalConnection::disconnect() noexcept {
  // The strong reference taken here keeps the instance alive until its handler is off; null means
  // it is already finalized or was moved away.
  if (gpointer instance = g_weak_ref_get(&instance_)) {
    if (id_ != 0) g_signal_handler_disconnect(instance, id_);
    g_object_unref(instance);
  }
  g_weak_ref_set(&instance_, nullptr);
  id_ = 0;
}

// Overwrites without disconnecting, so this must hold no live handler when it is called.
void SignalConnection::take(SignalConnection& other) noexcept {
  gpointer instance = g_weak_ref_get(&other.instance_);
  g_weak_ref_set(&instance_, instance);
  if (instance) g_object_unref(instance);
  id_ = other.id_;
  g_weak_ref_set(&other.instance_, nullptr);
  other.id_ = 0;
}

}  // namespace quillmere::platform::gtk
