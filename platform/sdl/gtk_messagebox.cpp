// Message boxes as GTK3 dialogs, the game window's own. Without a display the
// box goes to standard error and is answered with its default button.
#include <gtk/gtk.h>

#include <cstdio>

#include "platform/platform.h"
#include "platform/sdl/gtk_session.h"
#include "platform/sdl/sdl_display.h"

namespace plat {
namespace {
GtkMessageType IconOf(unsigned type) {
  if (type & BOX_ICON_STOP) return GTK_MESSAGE_ERROR;
  if (type & BOX_ICON_QUESTION) return GTK_MESSAGE_QUESTION;
  if (type & BOX_ICON_WARNING) return GTK_MESSAGE_WARNING;
  return GTK_MESSAGE_OTHER;
}

// The first button is the default, as the game's boxes always had it.
int DefaultAnswer(unsigned type) {
  switch (type & BOX_BUTTONS) {
    case BOX_YES_NO:
    case BOX_YES_NO_CANCEL:
      return ANSWER_YES;
    default:
      return ANSWER_OK;
  }
}

void AddButtons(GtkWidget* dialog, unsigned type, const MessageBoxWords& w) {
  switch (type & BOX_BUTTONS) {
    case BOX_YES_NO:
      gtk_dialog_add_buttons(GTK_DIALOG(dialog), w.yes, ANSWER_YES, w.no, ANSWER_NO, nullptr);
      break;
    case BOX_OK_CANCEL:
      gtk_dialog_add_buttons(GTK_DIALOG(dialog), w.ok, ANSWER_OK, w.cancel, ANSWER_CANCEL, nullptr);
      break;
    case BOX_YES_NO_CANCEL:
      gtk_dialog_add_buttons(GTK_DIALOG(dialog), w.yes, ANSWER_YES, w.no, ANSWER_NO, w.cancel, ANSWER_CANCEL, nullptr);
      break;
    default:
      gtk_dialog_add_buttons(GTK_DIALOG(dialog), w.ok, ANSWER_OK, nullptr);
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
  AddButtons(dialog, type, words);
  BelongToGame(dialog);
  int answer = gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
  FlushGtkEvents();
  ReturnFocusToGame();
  // Closing the box by its close button answers Cancel, or OK where there is
  // nothing else to answer.
  if (answer != ANSWER_OK && answer != ANSWER_CANCEL && answer != ANSWER_YES && answer != ANSWER_NO)
    answer = ((type & BOX_BUTTONS) == BOX_OK) ? ANSWER_OK : ANSWER_CANCEL;
  return answer;
}

}  // namespace plat
