// The options dialog as a GTK3 modal dialog: the game's controls placed at
// their dialog-unit positions, converted with the dialog font's base units,
// centred on the screen, the game window's own; its controls button opens the
// controls page above it. Without a display nothing is shown and nothing
// changes.
#include <gtk/gtk.h>
#include <pango/pangocairo.h>

#include "platform/options_dialog.h"
#include "platform/sdl/controls_page_gtk.h"
#include "platform/sdl/gtk_session.h"
#include "platform/sdl/sdl_display.h"

namespace plat {
namespace {
// The Japanese proportional Gothic that stands in for the face the dialog was
// designed in.
constexpr const char* DIALOG_FACE = "IPAPGothic";
constexpr int RESPONSE_OK = 1;

// Asked of the font map itself: a widget's own text context, once made, would
// keep the font it was made with.
bool FaceInstalled(const char* face) {
  PangoFontFamily** families = nullptr;
  int count = 0;
  pango_font_map_list_families(pango_cairo_font_map_get_default(), &families, &count);
  bool found = false;
  for (int i = 0; i < count && !found; ++i) found = g_ascii_strcasecmp(pango_font_family_get_name(families[i]), face) == 0;
  g_free(families);
  return found;
}

void UseFace(GtkWidget* dialog, int points) {
  if (!FaceInstalled(DIALOG_FACE)) return;
  gchar* css = g_strdup_printf("* { font-family: \"%s\"; font-size: %dpt; }", DIALOG_FACE, points);
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, css, -1, nullptr);
  gtk_style_context_add_provider_for_screen(gtk_widget_get_screen(dialog), GTK_STYLE_PROVIDER(provider),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(provider);
  g_free(css);
}

// Dialog units as Windows defines them: a quarter of the font's average
// character width across, an eighth of its height down.
struct BaseUnits {
  double x = 1.5;
  double y = 1.5;
};

BaseUnits MeasureBaseUnits(GtkWidget* widget) {
  BaseUnits units;
  PangoLayout* layout =
      gtk_widget_create_pango_layout(widget, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  int width = 0;
  int height = 0;
  pango_layout_get_pixel_size(layout, &width, &height);
  g_object_unref(layout);
  if (width > 0 && height > 0) {
    int average = (width / 26 + 1) / 2;
    units.x = average / 4.0;
    units.y = height / 8.0;
  }
  return units;
}

int Px(double units, int dialogUnits) { return static_cast<int>(dialogUnits * units + 0.5); }

void Place(GtkWidget* fixed, GtkWidget* control, const DialogControl& c, const BaseUnits& u) {
  gtk_widget_set_size_request(control, Px(u.x, c.width), Px(u.y, c.height));
  gtk_fixed_put(GTK_FIXED(fixed), control, Px(u.x, c.x), Px(u.y, c.y));
}

GtkWidget* CentredText(const char* text) {
  GtkWidget* label = gtk_label_new(text);
  gtk_label_set_justify(GTK_LABEL(label), GTK_JUSTIFY_CENTER);
  gtk_label_set_xalign(GTK_LABEL(label), 0.5f);
  return label;
}

void OnOk(GtkButton*, gpointer dialog) { gtk_dialog_response(GTK_DIALOG(dialog), RESPONSE_OK); }

// The controls button fits the room the dialog leaves beside OK: a little
// less padding than GTK gives a button.
void Compact(GtkWidget* button) {
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, "button { padding: 1px 3px; min-height: 0; min-width: 0; }", -1, nullptr);
  gtk_style_context_add_provider(gtk_widget_get_style_context(button), GTK_STYLE_PROVIDER(provider),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
  g_object_unref(provider);
}

// Back from the page, Enter means OK again, as before it opened.
void OnControls(GtkButton* button, gpointer page) {
  GtkWidget* dialog = gtk_widget_get_toplevel(GTK_WIDGET(button));
  RunControlsPage(GTK_WINDOW(dialog), *static_cast<const ControlsPage*>(page));
  auto* ok = static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(dialog), "korvel-ok"));
  if (ok) gtk_widget_grab_focus(ok);
}

// left = (screen width - dialog width) / 2, top likewise; size and stacking kept.
void CentreOnScreen(GtkWidget* dialog) {
  GdkDisplay* display = gtk_widget_get_display(dialog);
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  if (!monitor) monitor = gdk_display_get_monitor(display, 0);
  if (!monitor) return;
  GdkRectangle screen;
  gdk_monitor_get_geometry(monitor, &screen);
  int width = 0;
  int height = 0;
  gtk_window_get_size(GTK_WINDOW(dialog), &width, &height);
  gtk_window_move(GTK_WINDOW(dialog), screen.x + (screen.width - width) / 2, screen.y + (screen.height - height) / 2);
}
}  // namespace

int RunOptionsDialog(const OptionsDialogLayout& layout, bool checked[OPTIONS_BOX_COUNT]) {
  if (!GtkAvailable()) return -1;

  GtkWidget* dialog = gtk_dialog_new();
  gtk_window_set_title(GTK_WINDOW(dialog), layout.caption);
  gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
  gtk_window_set_resizable(GTK_WINDOW(dialog), FALSE);
  gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
  UseFace(dialog, layout.fontPoints);

  GtkWidget* content = gtk_dialog_get_content_area(GTK_DIALOG(dialog));
  gtk_container_set_border_width(GTK_CONTAINER(content), 0);
  GtkWidget* fixed = gtk_fixed_new();
  BaseUnits units = MeasureBaseUnits(dialog);
  gtk_widget_set_size_request(fixed, Px(units.x, layout.width), Px(units.y, layout.height));
  gtk_box_pack_start(GTK_BOX(content), fixed, TRUE, TRUE, 0);

  Place(fixed, CentredText(layout.heading.text), layout.heading, units);
  GtkWidget* boxes[OPTIONS_BOX_COUNT];
  for (int i = 0; i < OPTIONS_BOX_COUNT; ++i) {
    boxes[i] = gtk_check_button_new_with_label(layout.boxes[i].text);
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(boxes[i]), checked[i]);
    Place(fixed, boxes[i], layout.boxes[i], units);
  }
  GtkWidget* ok = gtk_button_new_with_label(layout.ok.text);
  gtk_widget_set_can_default(ok, TRUE);
  g_signal_connect(ok, "clicked", G_CALLBACK(OnOk), dialog);
  Place(fixed, ok, layout.ok, units);
  Place(fixed, CentredText(layout.credit.text), layout.credit, units);
  if (layout.controlsPage) {
    g_object_set_data(G_OBJECT(dialog), "korvel-ok", ok);
    GtkWidget* controls = gtk_button_new_with_label(layout.controls.text);
    Compact(controls);
    g_signal_connect(controls, "clicked", G_CALLBACK(OnControls), const_cast<ControlsPage*>(layout.controlsPage));
    Place(fixed, controls, layout.controls, units);
  }

  gtk_widget_show_all(dialog);
  BelongToGame(dialog);
  gtk_widget_grab_default(ok);
  gtk_widget_grab_focus(boxes[0]);
  CentreOnScreen(dialog);

  // Esc and the close box both end the dialog without OK.
  int response = gtk_dialog_run(GTK_DIALOG(dialog));
  int result = -1;
  if (response == RESPONSE_OK) {
    for (int i = 0; i < OPTIONS_BOX_COUNT; ++i) checked[i] = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(boxes[i]));
    result = 1;
  }
  gtk_widget_destroy(dialog);
  FlushGtkEvents();
  ReturnFocusToGame();
  return result;
}

}  // namespace plat
