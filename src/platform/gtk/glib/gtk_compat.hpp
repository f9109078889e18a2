// Calls whose GTK 4.8 form later releases deprecate: each takes the newer
// form where the GTK built against has it.
#pragma once

#include <gtk/gtk.h>

namespace quillmere::platform::gtk {

// Loads the style sheet `css` into `provider`.
inline void load_style_sheet(GtkCssProvider* provider, const char* css) {
#if GTK_CHECK_VERSION(4, 12, 0)
  gtk_css_provider_load_from_string(provider, css);
#else
  gtk_css_provider_load_from_data(provider, css, -1);
#endif
}

// Opens `uri` with the desktop's application for it; `done` gets the source
// object that show_uri_finish takes.
inline void show_uri(GtkWindow* parent, const char* uri, GAsyncReadyCallback done, gpointer data) {
#if GTK_CHECK_VERSION(4, 10, 0)
  GtkUriLauncher* launcher = gtk_uri_launcher_new(uri);
  // The launch holds its own reference until `done`.
  gtk_uri_launcher_launch(launcher, parent, nullptr, done, data);
  g_object_unref(launcher);
#else
  gtk_show_uri_full(parent, uri, GDK_CURRENT_TIME, nullptr, done, data);
#endif
}

inline bool show_uri_finish(GObject* source, GAsyncResult* result, GError** error) {
#if GTK_CHECK_VERSION(4, 10, 0)
  return gtk_uri_launcher_launch_finish(GTK_URI_LAUNCHER(source), result, error);
#else
  return gtk_show_uri_full_finish(GTK_WINDOW(source), result, error);
#endif
}

}  // namespace quillmere::platform::gtk
