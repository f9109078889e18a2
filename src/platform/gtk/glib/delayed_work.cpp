/*
 * Runs one piece of work once, after a delay, from a GLib timeout. A nonzero source id means that
 * a timeout is pending, and starting again replaces it.
 */
#include "platform/delayed_work.hpp"

#include <glib.h>

#include <utility>

#include "platform/gtk/glib/c_callback.hpp"

namespace quillmere::platform {

struct DelayedWork::Impl {
  guint source = 0;
  std::move_only_function<void()> work;

  static gboolean due(gpointer self) noexcept {
    gtk::guard_c_callback("delayed work", [&] {
      auto& impl = *static_cast<Impl*>(self);
      // Cleared before the work runs: clearing afterwards would lose the id of a timeout the work
      // had just started.
      impl.source = 0;
      // The work may start itself again.
      auto work = std::move(impl.work);
      work();
    });
    return G_SOURCE_REMOVE;
  }
};

DelayedWork::DelayedWork() : impl_(std::make_unique<Impl>()) {}

// The timeout holds a bare pointer to the Impl, so it must go first.
DelayedWork::~DelayedWork() { cancel(); }

void DelayedWork::start(std::chrono::milliseconds delay, std::move_only_function<void()> work) {
  cancel();
  impl_->work = std::move(work);
  impl_->source = g_timeout_add(static_cast<guint>(delay.count()), Impl::due, impl_.get());
}

void DelayedWork::cancel() {
  if (impl_->source) g_source_remove(impl_->source);
  impl_->source = 0;
  impl_->work = nullptr;
}

bool DelayedWork::waiting() const { return impl_->source != 0; }

}  // namespace quillmere::platform
