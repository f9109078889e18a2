// floor-shell-gtk3.cpp - supplementary floor: the same single window as floor-shell.cpp,
// on the older GTK3 API (WebKitGTK 4.1, libwebkit2gtk-4.1),
// to tell the cost of GTK4/WebKitGTK 6.0 apart from the cost of WebKit itself.
//
// benchmarks/wrapbench.sh builds it (Debian: libwebkit2gtk-4.1-dev), or by hand:
//   flags=$(pkg-config --cflags --libs webkit2gtk-4.1)
//   g++ -std=c++17 -O2 -Wall floor-shell-gtk3.cpp -o floor-shell-gtk3 $flags
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 1300, 828);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);

  GtkWidget* view = webkit_web_view_new();
  gtk_container_add(GTK_CONTAINER(window), view);
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), argc > 1 ? argv[1] : "about:blank");

  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
