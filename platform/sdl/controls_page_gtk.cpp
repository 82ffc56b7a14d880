// The controls page as a GTK3 modal dialog above the options dialog: a grid of
// the actions with a button per cell; a cell clicked waits for the next key
// (read from GTK's key events, as the game's key codes) or pad button (the
// pad polled while the page is open), and the game says whether it takes it.
#include "platform/sdl/controls_page_gtk.h"

#include <gdk/gdkkeysyms.h>

#include <vector>

#include "platform/key_codes.h"

namespace plat {
namespace {
// The response ids given to the dialog's buttons and returned by gtk_dialog_run; any other result,
// such as Esc or the close box, counts as Cancel when page.finish is told the outcome.
constexpr int RESPONSE_OK = 1;
constexpr int RESPONSE_CANCEL = 2;
// WatchPad samples which pad controls are held every 30 ms, so a press and release that both fall
// between two samples is never seen.
constexpr guint PAD_POLL_MS = 30;
// The page's table scrolls past this height.
constexpr int TABLE_HEIGHT = 520;
constexpr int CELL_WIDTH = 130;
// Texts longer than this many characters are cut short in their cell.
constexpr glong CELL_CHARACTERS = 14;
// Cells as close as a table's; a long text (the shop's cursor) is cut short,
// and shown whole when the pointer rests on it.
constexpr const char* PAGE_CSS = "button.korvel-cell { padding: 1px 4px; min-height: 0; }";

// State shared by every callback through a pointer; it lives on RunControlsPage's stack, so the
// pad timer must be removed before that function returns. row and cell stay -1 until a cell is
// clicked, and waiting means the next key or pad press goes to that cell.
struct PageView {
  const ControlsPage* page = nullptr;
  GtkWidget* dialog = nullptr;
  std::vector<GtkWidget*> cells;  // rows x CONTROL_CELLS
  GtkWidget* status = nullptr;
  GtkWidget* clear = nullptr;
  int row = -1, cell = -1;  // the chosen cell
  bool waiting = false;
  // The held mask from the previous sample, so that only controls newly pressed since then count.
  uint32_t padHeld = 0;
};

// Cells are stored row by row, in the order RunControlsPage pushed them; with two cells a row, row
// 3's second cell is index 7.
GtkWidget* CellOf(PageView* v, int row, int cell) { return v->cells[row * CONTROL_CELLS + cell]; }

// Rebuilds every label from the game's cellText, with the waiting cell showing the waiting text
// and an empty text shown as "-". The tooltip is set only when the text runs past 14 UTF-8
// characters, not bytes. Clear is enabled once any cell has been chosen.
void ShowCells(PageView* v) {
  for (int r = 0; r < v->page->rows; ++r) {
    for (int c = 0; c < CONTROL_CELLS; ++c) {
      std::string text = v->page->cellText(r, c);
      if (v->waiting && r == v->row && c == v->cell) text = v->page->texts.waiting;
      GtkWidget* cell = CellOf(v, r, c);
      gtk_button_set_label(GTK_BUTTON(cell), text.empty() ? "-" : text.c_str());
      GtkWidget* label = gtk_bin_get_child(GTK_BIN(cell));
      if (GTK_IS_LABEL(label)) gtk_label_set_ellipsize(GTK_LABEL(label), PANGO_ELLIPSIZE_END);
      bool cut = g_utf8_strlen(text.c_str(), -1) > CELL_CHARACTERS;
      gtk_widget_set_tooltip_text(cell, cut ? text.c_str() : nullptr);
    }
  }
  gtk_widget_set_sensitive(v->clear, v->row >= 0);
}

void Say(PageView* v, const std::string& words) { gtk_label_set_text(GTK_LABEL(v->status), words.c_str()); }

// What the game said of a key or button: taken, the cell stops waiting.
void Answered(PageView* v, const std::string& words) {
  Say(v, words);
  // An empty answer means the game took the press; any other text is shown, and the cell keeps
  // waiting for another press.
  if (words.empty()) v->waiting = false;
  ShowCells(v);
}

// Symbols that GameKeyOfEvent's ranges do not cover. Left and right variants share one code, and
// Meta and AltGr count as Alt.
struct GdkKey {
  guint keyval;
  uint8_t key;
};
constexpr GdkKey GDK_KEYS[] = {
    {GDK_KEY_Shift_L, KC_SHIFT},     {GDK_KEY_Shift_R, KC_SHIFT},       {GDK_KEY_Control_L, KC_CTRL},
    {GDK_KEY_Control_R, KC_CTRL},    {GDK_KEY_Alt_L, KC_ALT},           {GDK_KEY_Alt_R, KC_ALT},
    {GDK_KEY_Meta_L, KC_ALT},        {GDK_KEY_Meta_R, KC_ALT},          {GDK_KEY_ISO_Level3_Shift, KC_ALT},
    {GDK_KEY_space, KC_SPACE},       {GDK_KEY_Return, KC_ENTER},        {GDK_KEY_KP_Enter, KC_ENTER},
    {GDK_KEY_Escape, KC_ESCAPE},     {GDK_KEY_Tab, KC_TAB},             {GDK_KEY_ISO_Left_Tab, KC_TAB},
    {GDK_KEY_BackSpace, KC_BACKSPACE}, {GDK_KEY_Pause, KC_PAUSE},       {GDK_KEY_Insert, KC_INSERT},
    {GDK_KEY_Delete, KC_DELETE},     {GDK_KEY_Home, KC_HOME},           {GDK_KEY_End, KC_END},
    {GDK_KEY_Page_Up, KC_PAGE_UP},   {GDK_KEY_Page_Down, KC_PAGE_DOWN}, {GDK_KEY_Left, KC_LEFT},
    {GDK_KEY_Up, KC_UP},             {GDK_KEY_Right, KC_RIGHT},         {GDK_KEY_Down, KC_DOWN},
    // The keypad with NumLock off: the keys it shares its places with.
    {GDK_KEY_KP_Insert, KC_INSERT},  {GDK_KEY_KP_End, KC_END},          {GDK_KEY_KP_Down, KC_DOWN},
    {GDK_KEY_KP_Page_Down, KC_PAGE_DOWN}, {GDK_KEY_KP_Left, KC_LEFT},   {GDK_KEY_KP_Right, KC_RIGHT},
    {GDK_KEY_KP_Home, KC_HOME},      {GDK_KEY_KP_Up, KC_UP},            {GDK_KEY_KP_Page_Up, KC_PAGE_UP},
};

// The game's code of the key pressed, as the game window would see it: by
// the key's own symbol (Shift's level left out), the keypad by NumLock.
uint8_t GameKeyOfEvent(const GdkEventKey* e) {
  // The hardware key is translated again with only NumLock kept, so Shift+1 gives '1' rather than
  // '!'. Keypad 7 gives KC_PAD0 + 7 with NumLock on and KC_HOME with it off. If the translation
  // fails, the event's own symbol is used. An unmatched key yields KC_NONE, which is still handed
  // to pressKey.
  guint keyval = e->keyval;
  GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_window_get_display(e->window));
  guint base = 0;
  if (gdk_keymap_translate_keyboard_state(keymap, e->hardware_keycode,
                                          static_cast<GdkModifierType>(e->state & GDK_MOD2_MASK), e->group, &base,
                                          nullptr, nullptr, nullptr))
    keyval = base;
  if (keyval >= GDK_KEY_a && keyval <= GDK_KEY_z) return static_cast<uint8_t>('A' + (keyval - GDK_KEY_a));
  if (keyval >= GDK_KEY_A && keyval <= GDK_KEY_Z) return static_cast<uint8_t>('A' + (keyval - GDK_KEY_A));
  if (keyval >= GDK_KEY_0 && keyval <= GDK_KEY_9) return static_cast<uint8_t>('0' + (keyval - GDK_KEY_0));
  if (keyval >= GDK_KEY_KP_0 && keyval <= GDK_KEY_KP_9) return static_cast<uint8_t>(KC_PAD0 + (keyval - GDK_KEY_KP_0));
  if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F12) return static_cast<uint8_t>(KC_F1 + (keyval - GDK_KEY_F1));
  for (const GdkKey& k : GDK_KEYS)
    if (k.keyval == keyval) return k.key;
  return KC_NONE;
}

// While waiting, every key, Esc included, goes to the game and returning TRUE keeps the dialog
// from acting on it. Otherwise FALSE lets GTK handle the key.
gboolean OnKey(GtkWidget*, GdkEventKey* e, gpointer data) {
  auto* v = static_cast<PageView*>(data);
  if (!v->waiting) return FALSE;  // Esc, Tab and the arrows work the page
  Answered(v, v->page->pressKey(v->row, v->cell, GameKeyOfEvent(e)));
  return TRUE;
}

// Only rising edges count: held was 0b0100 and is now 0b0110, so pressed is 0b0010 and control 1
// is offered. If several controls are pressed at once, the lowest bit wins. padHeld is updated
// even when no cell waits, so a button held from before does not count later.
gboolean WatchPad(gpointer data) {
  auto* v = static_cast<PageView*>(data);
  uint32_t held = v->page->padControlsHeld();
  uint32_t pressed = held & ~v->padHeld;
  v->padHeld = held;
  if (v->waiting && pressed) {
    int control = 0;
    while (!(pressed & (1u << control))) ++control;
    Answered(v, v->page->pressPad(v->row, v->cell, control));
  }
  return G_SOURCE_CONTINUE;
}

// The data passed to each cell's click handler; refs is sized in full before any address is taken,
// so the pointers stay valid while the dialog runs.
struct CellRef {
  PageView* view;
  int row, cell;
};

// Choosing a cell starts it waiting. Clicking the waiting cell again stops the wait but keeps it
// chosen, so Clear still acts on it.
void OnCell(GtkButton*, gpointer data) {
  auto* ref = static_cast<CellRef*>(data);
  PageView* v = ref->view;
  // The waiting cell clicked again stops waiting.
  bool same = v->waiting && v->row == ref->row && v->cell == ref->cell;
  v->row = ref->row;
  v->cell = ref->cell;
  v->waiting = !same;
  Say(v, "");
  ShowCells(v);
}

void OnClear(GtkButton*, gpointer data) {
  auto* v = static_cast<PageView*>(data);
  // Guards against a call before any cell was chosen; the button is also insensitive until then.
  if (v->row < 0) return;
  v->page->clearCell(v->row, v->cell);
  v->waiting = false;
  Say(v, "");
  ShowCells(v);
}

// The chosen cell stays chosen, but any wait is ended.
void OnDefaults(GtkButton*, gpointer data) {
  auto* v = static_cast<PageView*>(data);
  v->page->restoreDefaults();
  v->waiting = false;
  Say(v, "");
  ShowCells(v);
}

// A single provider is made on first use and shared by every cell of every run. Its priority sits
// above application level so the tight padding beats the theme. PAGE_CSS selects the class added
// here.
void UseCellStyle(GtkWidget* cell) {
  static GtkCssProvider* provider = nullptr;
  if (!provider) {
    provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, PAGE_CSS, -1, nullptr);
  }
  GtkStyleContext* style = gtk_widget_get_style_context(cell);
  gtk_style_context_add_class(style, "korvel-cell");
  gtk_style_context_add_provider(style, GTK_STYLE_PROVIDER(provider), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
}

// xalign 0 puts the text at the left, and 0.5 centres it.
GtkWidget* Text(const char* text, float xalign) {
  GtkWidget* label = gtk_label_new(text);
  gtk_label_set_xalign(GTK_LABEL(label), xalign);
  return label;
}
}  // namespace

void RunControlsPage(GtkWindow* parent, const ControlsPage& page) {
  PageView v;
  v.page = &page;
  // begin comes before the first rowName, cellOpen and cellText calls, and finish comes only after
  // the dialog has closed.
  page.begin();
  v.dialog = gtk_dialog_new_with_buttons(page.texts.caption, parent,
                                         static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
                                         page.texts.cancel, RESPONSE_CANCEL, page.texts.ok, RESPONSE_OK, nullptr);
  gtk_window_set_resizable(GTK_WINDOW(v.dialog), FALSE);
  gtk_window_set_position(GTK_WINDOW(v.dialog), GTK_WIN_POS_CENTER_ON_PARENT);
  gtk_dialog_set_default_response(GTK_DIALOG(v.dialog), RESPONSE_OK);

  GtkWidget* content = gtk_dialog_get_content_area(GTK_DIALOG(v.dialog));
  gtk_container_set_border_width(GTK_CONTAINER(content), 8);
  gtk_box_set_spacing(GTK_BOX(content), 6);
  gtk_box_pack_start(GTK_BOX(content), Text(page.texts.hint, 0.0f), FALSE, FALSE, 0);

  GtkWidget* grid = gtk_grid_new();
  gtk_grid_set_row_spacing(GTK_GRID(grid), 2);
  gtk_grid_set_column_spacing(GTK_GRID(grid), 6);
  gtk_grid_attach(GTK_GRID(grid), Text(page.texts.actionHeading, 0.0f), 0, 0, 1, 1);
  for (int c = 0; c < CONTROL_CELLS; ++c)
    gtk_grid_attach(GTK_GRID(grid), Text(page.texts.cellHeadings[c], 0.5f), c + 1, 0, 1, 1);
  // Not grown by push_back, since a reallocation would move the CellRefs the handlers point at.
  std::vector<CellRef> refs(static_cast<size_t>(page.rows) * CONTROL_CELLS);
  for (int r = 0; r < page.rows; ++r) {
    gtk_grid_attach(GTK_GRID(grid), Text(page.rowName(r).c_str(), 0.0f), 0, r + 1, 1, 1);
    for (int c = 0; c < CONTROL_CELLS; ++c) {
      GtkWidget* cell = gtk_button_new_with_label("");
      gtk_widget_set_size_request(cell, CELL_WIDTH, -1);
      UseCellStyle(cell);
      // Cells the game does not open are insensitive, so they never get clicks.
      gtk_widget_set_sensitive(cell, page.cellOpen(r, c));
      CellRef& ref = refs[static_cast<size_t>(r) * CONTROL_CELLS + c];
      ref = {&v, r, c};
      g_signal_connect(cell, "clicked", G_CALLBACK(OnCell), &ref);
      gtk_grid_attach(GTK_GRID(grid), cell, c + 1, r + 1, 1, 1);
      v.cells.push_back(cell);
    }
  }
  GtkWidget* scroll = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroll), GTK_POLICY_NEVER, GTK_POLICY_AUTOMATIC);
  // The table takes its natural height up to TABLE_HEIGHT and scrolls vertically past that, while
  // its width always follows the grid.
  gtk_scrolled_window_set_propagate_natural_height(GTK_SCROLLED_WINDOW(scroll), TRUE);
  gtk_scrolled_window_set_max_content_height(GTK_SCROLLED_WINDOW(scroll), TABLE_HEIGHT);
  gtk_container_add(GTK_CONTAINER(scroll), grid);
  gtk_box_pack_start(GTK_BOX(content), scroll, TRUE, TRUE, 0);

  GtkWidget* note = Text(page.texts.note, 0.0f);
  gtk_label_set_line_wrap(GTK_LABEL(note), TRUE);
  gtk_box_pack_start(GTK_BOX(content), note, FALSE, FALSE, 0);
  v.status = Text("", 0.0f);
  gtk_label_set_line_wrap(GTK_LABEL(v.status), TRUE);
  gtk_box_pack_start(GTK_BOX(content), v.status, FALSE, FALSE, 0);

  GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
  v.clear = gtk_button_new_with_label(page.texts.clear);
  GtkWidget* defaults = gtk_button_new_with_label(page.texts.defaults);
  g_signal_connect(v.clear, "clicked", G_CALLBACK(OnClear), &v);
  g_signal_connect(defaults, "clicked", G_CALLBACK(OnDefaults), &v);
  gtk_box_pack_start(GTK_BOX(row), v.clear, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(row), defaults, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(content), row, FALSE, FALSE, 0);

  g_signal_connect(v.dialog, "key-press-event", G_CALLBACK(OnKey), &v);
  // Seeded now so that a pad button already held as the page opens is not taken as a press.
  v.padHeld = page.padControlsHeld();
  guint poll = g_timeout_add(PAD_POLL_MS, WatchPad, &v);

  ShowCells(&v);
  gtk_widget_show_all(v.dialog);
  // This blocks in a nested main loop, during which the key, click and pad-timer callbacks run.
  int response = gtk_dialog_run(GTK_DIALOG(v.dialog));
  // Removed before finish and before v leaves scope, since the timer holds a pointer to v.
  g_source_remove(poll);
  page.finish(response == RESPONSE_OK);
  gtk_widget_destroy(v.dialog);
}

}  // namespace plat
