// Message boxes as GTK3 dialogs. Without a display the box goes to standard
// error and is answered with its default button.
#include <gtk/gtk.h>

#include <cstdio>

#include "platform/platform.h"
#include "platform/sdl/gtk_session.h"

namespace plat {
namespace {
GtkMessageType IconOf(unsigned type) {
  if (type & MB_ICONSTOP) return GTK_MESSAGE_ERROR;
  if (type & MB_ICONQUESTION) return GTK_MESSAGE_QUESTION;
  if (type & MB_ICONWARNING) return GTK_MESSAGE_WARNING;
  return GTK_MESSAGE_OTHER;
}

// The first button is the default, as the game's boxes always had it.
int DefaultAnswer(unsigned type) {
  switch (type & 0x0F) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
      return IDYES;
    default:
      return IDOK;
  }
}

void AddButtons(GtkWidget* dialog, unsigned type, const MessageBoxWords& w) {
  switch (type & 0x0F) {
    case MB_YESNO:
      gtk_dialog_add_buttons(GTK_DIALOG(dialog), w.yes, IDYES, w.no, IDNO, nullptr);
      break;
    case MB_OKCANCEL:
      gtk_dialog_add_buttons(GTK_DIALOG(dialog), w.ok, IDOK, w.cancel, IDCANCEL, nullptr);
      break;
    case MB_YESNOCANCEL:
      gtk_dialog_add_buttons(GTK_DIALOG(dialog), w.yes, IDYES, w.no, IDNO, w.cancel, IDCANCEL, nullptr);
      break;
    default:
      gtk_dialog_add_buttons(GTK_DIALOG(dialog), w.ok, IDOK, nullptr);
      break;
  }
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), DefaultAnswer(type));
}
}  // namespace

int MessageBox(const char* text, const char* caption, unsigned type, const MessageBoxWords& words) {
  if (!GtkAvailable()) {
    std::fprintf(stderr, "[%s] %s\n", caption, text);
    return DefaultAnswer(type);
  }
  GtkWidget* dialog =
      gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, IconOf(type), GTK_BUTTONS_NONE, "%s", text);
  gtk_window_set_title(GTK_WINDOW(dialog), caption);
  gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
  gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
  AddButtons(dialog, type, words);
  int answer = gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
  FlushGtkEvents();
  ReturnFocusToGame();
  // Closing the box by its close button answers Cancel, or OK where there is
  // nothing else to answer.
  if (answer != IDOK && answer != IDCANCEL && answer != IDYES && answer != IDNO)
    answer = ((type & 0x0F) == MB_OK) ? IDOK : IDCANCEL;
  return answer;
}

}  // namespace plat
