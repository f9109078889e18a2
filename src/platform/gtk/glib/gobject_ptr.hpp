// Ownership of GLib, GObject and WebKit values. A raw pointer that is kept
// is borrowed and says so.
#pragma once

#include <glib-object.h>
#include <webkit/webkit.h>

#include <memory>

namespace quillmere::platform::gtk {

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};

// Owns one reference.
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

// Takes over a reference the caller already owns (a "transfer full" return).
template <class T>
GObjectPtr<T> adopt(T* object) {
  return GObjectPtr<T>(object);
}

// Adds a reference of its own; for "transfer none" returns and floating objects.
template <class T>
GObjectPtr<T> retain(T* object) {
  return GObjectPtr<T>(static_cast<T*>(g_object_ref_sink(object)));
}

// Owns a value that `release` frees or gives up a reference to: strings,
// errors, variants and the other boxed and reference-counted types.
template <auto release>
struct Release {
  template <class T>
  void operator()(T* value) const {
    release(value);
  }
};

template <class T, auto release>
using OwnedPtr = std::unique_ptr<T, Release<release>>;

using GCharPtr = OwnedPtr<gchar, g_free>;
using GVariantPtr = OwnedPtr<GVariant, g_variant_unref>;
using GBytesPtr = OwnedPtr<GBytes, g_bytes_unref>;
// Owns the error a call reports through a GError** out-parameter: pass
// out() to the call, then read get().
class GErrorOut {
 public:
  GErrorOut() = default;
  GErrorOut(const GErrorOut&) = delete;
  GErrorOut& operator=(const GErrorOut&) = delete;
  ~GErrorOut() { g_clear_error(&error_); }

  // For the next call; what an earlier one reported goes.
  GError** out() {
    g_clear_error(&error_);
    return &error_;
  }
  const GError* get() const { return error_; }

 private:
  GError* error_ = nullptr;
};

using WebKitUserScriptPtr = OwnedPtr<WebKitUserScript, webkit_user_script_unref>;
using WebKitSecurityOriginPtr = OwnedPtr<WebKitSecurityOrigin, webkit_security_origin_unref>;
using WebKitScriptDialogPtr = OwnedPtr<WebKitScriptDialog, webkit_script_dialog_unref>;
using WebKitMemoryPressureSettingsPtr =
    OwnedPtr<WebKitMemoryPressureSettings, webkit_memory_pressure_settings_free>;
using WebKitNetworkProxySettingsPtr =
    OwnedPtr<WebKitNetworkProxySettings, webkit_network_proxy_settings_free>;

}  // namespace quillmere::platform::gtk
