// floor-shell.cpp - the physical floor for a WebKitGTK-based web-app wrapper:
// one GtkWindow (1300x828) holding one WebKitWebView that loads argv[1].
// No GtkApplication, no D-Bus name, no menus, no settings, no handlers:
// anything a real wrapper adds is cost on top of this.
//
// benchmarks/wrapbench.sh builds it (GTK4 + WebKitGTK 6.0), or by hand:
//   flags=$(pkg-config --cflags --libs webkitgtk-6.0)
//   g++ -std=c++17 -O2 -Wall floor-shell.cpp -o floor-shell $flags
//   ./floor-shell http://127.0.0.1:8765/
#include <gtk/gtk.h>
#include <webkit/webkit.h>

int main(int argc, char** argv) {
  gtk_init();
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);

  GtkWidget* window = gtk_window_new();
  gtk_window_set_default_size(GTK_WINDOW(window), 1300, 828);
  g_signal_connect_swapped(window, "destroy", G_CALLBACK(g_main_loop_quit), loop);

  GtkWidget* view = webkit_web_view_new();
  gtk_window_set_child(GTK_WINDOW(window), view);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), argc > 1 ? argv[1] : "about:blank");

  gtk_window_present(GTK_WINDOW(window));
  g_main_loop_run(loop);
  g_main_loop_unref(loop);
  return 0;
}
