// The controls page of the options dialog: every action with its keys and pad
// button, as the game describes them. A cell clicked waits for the next key
// (as the game's key code) or pad button (the browser's gamepads, polled
// while it waits), and the game says whether it takes it; OK keeps the
// table and the game writes k_keys.cfg, which browser storage keeps. The
// game is asked through its exports, called straight: it waits for the
// options dialog meanwhile.
'use strict';

(function () {
  // The game's key codes (platform/key_codes.h) of the browser's keys.
  const NAMED_KEYS = {
    Backspace: 0x08, Tab: 0x09, Enter: 0x0D, NumpadEnter: 0x0D, Escape: 0x1B, Space: 0x20,
    ShiftLeft: 0x80, ShiftRight: 0x80, ControlLeft: 0x81, ControlRight: 0x81, AltLeft: 0x82, AltRight: 0x82,
    Pause: 0x83, Insert: 0x84, Delete: 0x85, Home: 0x86, End: 0x87, PageUp: 0x88, PageDown: 0x89,
    ArrowLeft: 0x8A, ArrowUp: 0x8B, ArrowRight: 0x8C, ArrowDown: 0x8D,
  };
  const KC_PAD0 = 0x90, KC_F1 = 0xA0;
  // The keypad follows NumLock, as on the desktop: its digits with it on, the
  // keys it shares its places with (which the browser names) with it off.
  function gameKeyOf(e) {
    const code = e.code || '';
    let m;
    if ((m = /^Key([A-Z])$/.exec(code))) return m[1].charCodeAt(0);
    if ((m = /^Digit([0-9])$/.exec(code))) return m[1].charCodeAt(0);
    if ((m = /^F([0-9]+)$/.exec(code)) && m[1] >= 1 && m[1] <= 12) return KC_F1 + Number(m[1]) - 1;
    if (/^Numpad[0-9]$/.test(code)) {
      if (/^[0-9]$/.test(e.key)) return KC_PAD0 + Number(e.key);
      return NAMED_KEYS[e.key] || 0;
    }
    return NAMED_KEYS[code] || 0;
  }

  // The pad's controls (platform/control_names.h) of a gamepad's buttons: the
  // browser's standard layout by place, any other pad's buttons by number.
  const STANDARD_CONTROLS = [2, 3, 0, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15];
  const PAD_CONTROLS = 16;
  const PAD_POLL_MS = 30;
  function padControlsHeld() {
    const pads = navigator.getGamepads ? navigator.getGamepads() : [];
    const pad = [...pads].find((p) => p && p.connected !== false);
    if (!pad) return 0;
    let held = 0;
    pad.buttons.forEach((button, i) => {
      const control = pad.mapping === 'standard' ? STANDARD_CONTROLS[i] : (i < 12 ? i : undefined);
      // A trigger counts as pressed from a fifth of its way, as the game's.
      if (control !== undefined && control < PAD_CONTROLS && (button.pressed || button.value >= 0.2)) held |= 1 << control;
    });
    return held;
  }

  function game(name, ...args) {
    return Module['_KorvelControls' + name](...args);
  }
  function gameText(name, ...args) {
    return Module.UTF8ToString(game(name, ...args));
  }

  let dialog = null;
  function makeDialog() {
    dialog = document.createElement('dialog');
    dialog.id = 'controls';
    dialog.innerHTML = '<form method="dialog"><div class="caption"></div><p class="hint"></p>' +
      '<div class="table"><table><thead></thead><tbody></tbody></table></div><p class="note"></p>' +
      '<p class="words" role="status"></p><div class="buttons"><button type="button" class="clear"></button>' +
      '<button type="button" class="defaults"></button><span class="gap"></span>' +
      '<button type="submit" value="cancel" class="cancel"></button><button type="submit" value="ok" class="ok"></button>' +
      '</div></form>';
    // Keys typed here are the page's: the game's window never gets them.
    for (const type of ['keydown', 'keyup', 'keypress']) dialog.addEventListener(type, (e) => e.stopPropagation());
    document.body.appendChild(dialog);
  }

  // Opens the page; the button that opened it has the focus back after.
  function open(opener) {
    if (!dialog) makeDialog();
    if (dialog.open) return;
    game('Begin');
    const view = JSON.parse(gameText('Page'));
    const t = view.texts;
    dialog.querySelector('.caption').textContent = t.caption;
    dialog.querySelector('.hint').textContent = t.hint;
    dialog.querySelector('.note').textContent = t.note;
    dialog.querySelector('.clear').textContent = t.clear;
    dialog.querySelector('.defaults').textContent = t.defaults;
    dialog.querySelector('.cancel').textContent = t.cancel;
    dialog.querySelector('.ok').textContent = t.ok;
    const words = dialog.querySelector('.words');
    const head = document.createElement('tr');
    for (const text of [t.action, ...t.cells]) {
      const th = document.createElement('th');
      th.textContent = text;
      head.appendChild(th);
    }
    dialog.querySelector('thead').replaceChildren(head);
    const body = dialog.querySelector('tbody');
    body.replaceChildren();
    const cells = view.rows.map((row, r) => {
      const tr = document.createElement('tr');
      const name = document.createElement('th');
      name.scope = 'row';
      name.textContent = row.name;
      tr.appendChild(name);
      const buttons = row.cells.map((cell, c) => {
        const td = document.createElement('td');
        const button = document.createElement('button');
        button.type = 'button';
        button.disabled = !cell.open;
        button.dataset.row = r;
        button.dataset.cell = c;
        button.addEventListener('click', () => choose(r, c));
        td.appendChild(button);
        tr.appendChild(td);
        return button;
      });
      body.appendChild(tr);
      return buttons;
    });

    let chosen = null;  // {row, cell}
    let waiting = false;
    let padHeld = padControlsHeld();
    function show() {
      const now = JSON.parse(gameText('Page'));
      now.rows.forEach((row, r) => row.cells.forEach((cell, c) => {
        const button = cells[r][c];
        const waits = waiting && chosen.row === r && chosen.cell === c;
        button.textContent = waits ? t.waiting : (cell.text || '-');
        button.classList.toggle('waiting', waits);
      }));
      dialog.querySelector('.clear').disabled = !chosen;
    }
    function answered(text) {
      words.textContent = text;
      if (!text) waiting = false;
      show();
    }
    function choose(r, c) {
      // The waiting cell clicked again stops waiting.
      const same = waiting && chosen.row === r && chosen.cell === c;
      chosen = {row: r, cell: c};
      waiting = !same;
      words.textContent = '';
      show();
    }
    const onKey = (e) => {
      if (!waiting) return;  // Esc, Tab and Enter work the page
      e.preventDefault();
      if (e.repeat) return;
      answered(gameText('Key', chosen.row, chosen.cell, gameKeyOf(e)));
    };
    const poll = setInterval(() => {
      const held = padControlsHeld();
      const pressed = held & ~padHeld;
      padHeld = held;
      if (!waiting || !pressed) return;
      let control = 0;
      while (!(pressed & (1 << control))) ++control;
      answered(gameText('Pad', chosen.row, chosen.cell, control));
    }, PAD_POLL_MS);
    const onClear = () => {
      if (!chosen) return;
      game('Clear', chosen.row, chosen.cell);
      waiting = false;
      answered('');
    };
    const onDefaults = () => {
      game('Defaults');
      waiting = false;
      answered('');
    };
    // Escape waited for is a key like any other, not the page's cancel.
    const onCancel = (e) => {
      if (waiting) e.preventDefault();
    };
    dialog.addEventListener('keydown', onKey);
    dialog.addEventListener('cancel', onCancel);
    dialog.querySelector('.clear').addEventListener('click', onClear);
    dialog.querySelector('.defaults').addEventListener('click', onDefaults);
    dialog.addEventListener('close', () => {
      clearInterval(poll);
      dialog.removeEventListener('keydown', onKey);
      dialog.removeEventListener('cancel', onCancel);
      dialog.querySelector('.clear').removeEventListener('click', onClear);
      dialog.querySelector('.defaults').removeEventListener('click', onDefaults);
      game('Finish', dialog.returnValue === 'ok' ? 1 : 0);
      if (window.korvelPage) window.korvelPage.controlsOpen = false;
      if (opener) opener.focus();
    }, {once: true});
    words.textContent = '';
    show();
    dialog.returnValue = '';
    if (window.korvelPage) window.korvelPage.controlsOpen = true;
    dialog.showModal();
    cells[0][0].focus();
  }

  window.korvelControls = {open};
})();
