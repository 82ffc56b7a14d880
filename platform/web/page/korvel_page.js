// The page around the game: it speaks the player's language, fits the 640 x
// 480 frame to the window (sharply filling it, or by whole multiples), takes
// the full-screen keys, draws the game's message boxes and options dialog as
// HTML dialogs, keeps the player's files in the browser's storage and lets his
// save out and in, saves for him when he leaves the town by closing the tab,
// holds the game still while the page is hidden or the phone upright, offers
// the touch edition's war commands as buttons, records every game and plays
// recordings back, fetches the music while he reads the dialog, keeps the site
// for playing offline, and says so when the game has ended.
'use strict';

(function () {
  const FRAME_WIDTH = 640;
  const FRAME_HEIGHT = 480;
  // The game finds its archive beside ../share/korvel/ of its folder, and its
  // folder is where the player's files are kept.
  const PROGRAM_FOLDER = '/korvel/bin';
  const DATA_FOLDER = '/korvel/share/korvel';
  const ARCHIVE_URL = 'data.pac';
  // The archive's music, fetched after the rest and added to its end: the
  // game starts without it, and a track starts once its bytes are in.
  const MUSIC_URL = 'data-music.bin';
  // The English texts, the desktop's catalogue, where the game's own search
  // finds it (../share/locale/ of its folder).
  const CATALOGUE_URL = 'locale/en/LC_MESSAGES/korvel.mo';
  const CATALOGUE_FILE = '/korvel/share/locale/en/LC_MESSAGES/korvel.mo';
  const SAVE_NAME = 'k_save.dat';
  // A save offered by the player is judged here, outside the stored folder.
  const OFFERED_SAVE = '/korvel/offered/k_save.dat';
  // Every game played here is recorded, outside the stored folder; a
  // recording to watch is put beside it.
  const RECORD_FOLDER = '/korvel/record';
  const RECORDING_FILE = RECORD_FOLDER + '/korvel.krec';
  const WATCHED_FILE = RECORD_FOLDER + '/watched.krec';
  // A recording picked from a file waits here while the page loads again to
  // watch it.
  const WATCH_KEY = 'korvel-watch';
  const FIT_KEY = 'korvel-fit';
  // A save made as the page is left, kept until browser storage has it too.
  const KEPT_KEY = 'korvel-kept-file';

  const touchEdition = document.body.dataset.edition === 'touch';
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('canvas');
  const status = document.getElementById('status');
  const ended = document.getElementById('ended');
  const endedText = document.getElementById('ended-text');

  // What the tests and the benchmark read: when the page started, when the
  // options dialog showed, what state the game is in.
  const page = {
    state: 'loading',
    loadStarted: performance.now(),
    optionsShownAt: 0,
    messages: [],
    exitCode: null,
    held: false,         // the game is held still (the page hidden, the phone upright)
    warCommands: false,  // the game says a fight is on
    rightButtonHeld: false,  // the formation button is held
    replayLine: '',      // the last line of a recording watched
    programNotes: [],    // what the program said on its error output
  };
  window.korvelPage = page;

  // --- what the page plays ----------------------------------------------------
  // The game, or a recording to watch: one picked from a file (kept for this
  // load in session storage) or one at ?replay=ADDRESS on this site
  // (&fast: as fast as it goes, not at its recorded pace).
  function readWatchRequest() {
    let kept = null;
    try {
      kept = sessionStorage.getItem(WATCH_KEY);
      if (kept) sessionStorage.removeItem(WATCH_KEY);
    } catch (e) {
      kept = null;
    }
    if (kept) {
      try {
        const {name, data} = JSON.parse(kept);
        return {name, bytes: fromBase64(data), fast: false};
      } catch (e) {
        return null;
      }
    }
    const params = new URLSearchParams(location.search);
    const address = params.get('replay');
    if (address === null) return null;
    return {name: address, address, fast: params.has('fast')};
  }
  const watching = readWatchRequest();
  page.watching = !!watching;

  // --- the player's language ---------------------------------------------------
  // The first of the browser's languages that the game has, English for all
  // others. The page's own words are the game's Japanese, and their English
  // comes from the same catalogue the game reads.
  function chosenLanguage() {
    for (const tag of navigator.languages || [navigator.language]) {
      const code = String(tag || '').toLowerCase().split(/[-_]/)[0];
      if (code === 'ja' || code === 'en') return code;
    }
    return 'en';
  }
  const language = chosenLanguage();
  page.language = language;
  document.documentElement.lang = language;

  // A GNU message catalogue (.mo) as a map from the Japanese to the English;
  // null when the bytes are none.
  function readCatalogue(buffer) {
    try {
      const view = new DataView(buffer);
      let little = true;
      if (view.getUint32(0, true) !== 0x950412DE) {
        if (view.getUint32(0, false) !== 0x950412DE) return null;
        little = false;
      }
      const count = view.getUint32(8, little);
      const originals = view.getUint32(12, little);
      const translations = view.getUint32(16, little);
      const decoder = new TextDecoder('utf-8', {fatal: true});
      const text = (table, i) => decoder.decode(new Uint8Array(buffer, view.getUint32(table + 8 * i + 4, little),
                                                               view.getUint32(table + 8 * i, little)));
      const texts = new Map();
      for (let i = 0; i < count; ++i) texts.set(text(originals, i), text(translations, i));
      return texts;
    } catch (e) {
      return null;
    }
  }

  let english = null;
  // One of the page's words in the player's language.
  function pageText(japanese) {
    return (english && english.get(japanese)) || japanese;
  }
  function fetchCatalogue() {
    if (language === 'ja') return Promise.resolve(null);
    return fetch(CATALOGUE_URL).then((response) => {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      return response.arrayBuffer();
    }).catch((e) => {
      console.warn('korvel: no English catalogue (' + (e && e.message || e) + '); the page stays in Japanese');
      return null;
    });
  }
  let catalogue = null;

  // The page's words, put in once the catalogue is read (at once in Japanese).
  let wordsShown = false;
  let loadedPart = -1;
  function showPageWords() {
    const fullScreen = document.getElementById('full-screen');
    fullScreen.title = pageText('全画面') + ' (F11 / Alt+Enter)';
    fullScreen.setAttribute('aria-label', pageText('全画面'));
    const fitButton = document.getElementById('fit');
    fitButton.title = pageText('整数倍だけで表示');
    fitButton.setAttribute('aria-label', pageText('整数倍だけで表示'));
    document.getElementById('rotate-text').textContent = pageText('横向きにしてください');
    document.getElementById('rotate-paused').textContent = pageText('ゲームは一時停止しています');
    document.getElementById('again').textContent = watching ? pageText('もう一度見る') : pageText('もう一度始める');
    document.getElementById('ended-play').textContent = pageText('ゲームを始める');
    for (const id of ['save-download', 'ended-download']) {
      document.getElementById(id).textContent = pageText('SAVEデータをダウンロード');
    }
    document.getElementById('save-load').textContent = pageText('SAVEデータを読み込む…');
    document.getElementById('recording-open').textContent = pageText('リプレイを見る…');
    document.getElementById('ended-recording').textContent = pageText('リプレイをダウンロード');
    const commandWords = {
      'command-pause': pageText('一時停止'),
      'command-formation': pageText('隊形'),
      'command-rush': pageText('突撃'),
      'command-fast': pageText('早送り'),
    };
    for (const [id, word] of Object.entries(commandWords)) {
      const button = document.getElementById(id);
      button.querySelector('span').textContent = word;
      button.setAttribute('aria-label', word);
    }
    wordsShown = true;
    showLoading();
  }
  // "Loading" while the page loads, with how much of the archive is in.
  function showLoading() {
    if (!wordsShown || page.state !== 'loading') return;
    status.textContent = pageText('読み込み中…') + (loadedPart >= 0 ? ' ' + loadedPart + '%' : '');
  }

  // --- the frame, fitted to the page ------------------------------------------
  // The sharp fit (the default) fills the page's height, or its width: the
  // frame is drawn onto the canvas scaled up by the whole multiple just above
  // that size, each frame pixel a block of equal pixels, and the browser
  // smooths the canvas down to it, so pixels keep crisp edges and no row or
  // column is wider than its neighbours. Whole multiples (the page's toggle)
  // show the largest whole multiple of device pixels that fits, between black
  // bars; a screen too small for even one (a phone) gets the frame fitted as
  // it is. The game puts each frame on a 640 x 480 canvas of its own
  // (platform/web/web_display.cpp); showFrame copies it onto the page's.
  let fit = 'sharp';
  try {
    if (localStorage.getItem(FIT_KEY) === 'whole') fit = 'whole';
  } catch (e) {
    fit = 'sharp';
  }
  let backing = {width: FRAME_WIDTH, height: FRAME_HEIGHT};
  let context = null;
  function fitFrame() {
    const ratio = window.devicePixelRatio || 1;
    const width = Math.floor(stage.clientWidth * ratio);
    const height = Math.floor(stage.clientHeight * ratio);
    const filling = Math.min(width / FRAME_WIDTH, height / FRAME_HEIGHT);
    let shownWidth, shownHeight, up;
    if (fit === 'whole' && filling >= 1) {
      up = Math.floor(filling);
      shownWidth = FRAME_WIDTH * up;
      shownHeight = FRAME_HEIGHT * up;
    } else {
      // Filling the page, in whole device pixels, the frame's shape kept.
      if (width * FRAME_HEIGHT <= height * FRAME_WIDTH) {
        shownWidth = width;
        shownHeight = Math.floor(width * FRAME_HEIGHT / FRAME_WIDTH);
      } else {
        shownHeight = height;
        shownWidth = Math.floor(height * FRAME_WIDTH / FRAME_HEIGHT);
      }
      up = fit === 'whole' ? 1 : Math.max(1, Math.ceil(shownHeight / FRAME_HEIGHT));
    }
    canvas.classList.toggle('whole', fit === 'whole');
    canvas.style.width = (shownWidth / ratio) + 'px';
    canvas.style.height = (shownHeight / ratio) + 'px';
    backing = {width: FRAME_WIDTH * up, height: FRAME_HEIGHT * up};
    page.fit = {mode: fit, width: shownWidth, height: shownHeight, up};
    const fitButton = document.getElementById('fit');
    fitButton.setAttribute('aria-pressed', fit === 'whole' ? 'true' : 'false');
    if (window.Module && Module.korvelFrameCanvas) page.showFrame(Module.korvelFrameCanvas);
  }
  // The game's frame onto the page's canvas: scaled up by whole pixels alone
  // (the canvas is that large); the rest is the browser's.
  page.showFrame = function (frame) {
    if (canvas.width !== backing.width || canvas.height !== backing.height) {
      canvas.width = backing.width;
      canvas.height = backing.height;
    }
    if (!context) context = canvas.getContext('2d', {alpha: false});
    context.imageSmoothingEnabled = false;
    context.drawImage(frame, 0, 0, canvas.width, canvas.height);
  };
  window.addEventListener('resize', fitFrame);
  document.addEventListener('fullscreenchange', fitFrame);
  document.getElementById('fit').addEventListener('click', (e) => {
    e.currentTarget.blur();
    fit = fit === 'whole' ? 'sharp' : 'whole';
    try {
      localStorage.setItem(FIT_KEY, fit);
    } catch (err) {
      // Not kept for the next visit; this one still changes.
    }
    fitFrame();
  });
  fitFrame();

  // --- full screen ------------------------------------------------------------
  // A box or the options dialog open stays above the game: the stage made
  // full screen would be laid over it, and the game would wait for a box
  // nobody can see. Leaving full screen is always fine.
  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (stage.requestFullscreen && !document.querySelector('dialog[open]')) {
      stage.requestFullscreen().catch(() => {});
    }
  }
  function isToggleKey(e) {
    return e.key === 'F11' || (e.key === 'Enter' && e.altKey);
  }
  // Taken before the game sees them, key press and release alike.
  window.addEventListener('keydown', (e) => {
    if (!isToggleKey(e)) return;
    e.preventDefault();
    e.stopImmediatePropagation();
    if (!e.repeat) toggleFullScreen();
  }, true);
  window.addEventListener('keyup', (e) => {
    if (!isToggleKey(e)) return;
    e.preventDefault();
    e.stopImmediatePropagation();
  }, true);
  document.getElementById('full-screen').addEventListener('click', (e) => {
    e.currentTarget.blur();
    toggleFullScreen();
  });

  // --- the game held still, the page left ---------------------------------------
  // A hidden page, or the touch edition's phone held upright, holds the game
  // still as a window in the background is: no frame runs, a war included,
  // until the page is seen again or the phone turned sideways. Upright, the
  // notice asks for that, with a picture of a phone turning; it stands aside
  // while a dialog is open, which works either way up. The game is told in
  // platform/web/web_page.cpp.
  let runtimeReady = false;
  let toldHeld = false;
  const portrait = window.matchMedia('(orientation: portrait)');
  // The game's wait for its next frame or the player ends at once: it runs
  // before the handler calling this has given the page back to the browser.
  function wakeGame() {
    if (window.Module && Module.korvelWake) Module.korvelWake();
  }
  function upright() {
    return touchEdition && portrait.matches;
  }
  function updateHold() {
    const over = page.state === 'ending' || page.state === 'ended' || page.state === 'failed';
    document.body.classList.toggle('upright', upright() && !over && !document.querySelector('dialog[open]'));
    const hold = document.visibilityState === 'hidden' || upright();
    page.held = hold;
    showCommands();
    if (!runtimeReady || over || hold === toldHeld) return;
    toldHeld = hold;
    Module._KorvelPageHolds(hold ? 1 : 0);
    wakeGame();
  }
  // Leaving the page hidden or closing it, the player may never come back: in
  // the town the game saves as its Quit does (and plays on if he does come
  // back). The game is woken to save before the handler returns. A tab being
  // closed may have its script stopped at any point of its handlers, though,
  // the game's turn included (Firefox stops it): so first of all, in every
  // handler of leaving that runs, the page keeps the save the game holds
  // ready between its frames for this (the same bytes it would write, held
  // only where leaving saves).
  let leaving = false;
  function keepLeavingSave() {
    const size = Module._KorvelLeavingSaveSize();
    if (!size) return;
    const at = Module._KorvelLeavingSaveBytes();
    keepAtOnce(PROGRAM_FOLDER + '/' + SAVE_NAME, Module.HEAPU8.slice(at, at + size));
  }
  function leavePage() {
    if (!runtimeReady || page.state !== 'running') return;
    keepLeavingSave();
    if (leaving) return;
    leaving = true;
    Module._KorvelPageLeft();
    updateHold();
    wakeGame();
  }
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') {
      leavePage();
    } else {
      leaving = false;
    }
    updateHold();
  });
  window.addEventListener('pagehide', leavePage);
  portrait.addEventListener('change', updateHold);
  window.addEventListener('resize', updateHold);

  // --- the war's commands, by touch -----------------------------------------------
  // The touch edition has buttons beside the frame, held sideways, while a
  // fight is on: pause, formation, rush and fast, each pressing what its key
  // (or, for the formation, the right button) presses, for as long as the
  // finger stays on it.
  const commandButtons = [...document.querySelectorAll('.commands button')];
  const commandsPressed = new Set();
  function pressCommand(button, down) {
    if (down === commandsPressed.has(button)) return;
    if (down) {
      commandsPressed.add(button);
    } else {
      commandsPressed.delete(button);
    }
    button.classList.toggle('pressed', down);
    // The formation is the right button: the game asks whether it is still
    // down (platform/web/web_display.cpp), as of a mouse's.
    if (button.id === 'command-formation') page.rightButtonHeld = down;
    if (!runtimeReady) return;
    Module._KorvelPageCommand(parseInt(button.dataset.command, 10), down ? 1 : 0);
    wakeGame();
  }
  function showCommands() {
    const shown = touchEdition && page.warCommands && !upright() && page.state === 'running';
    for (const id of ['commands-left', 'commands-right']) document.getElementById(id).hidden = !shown;
    if (!shown) for (const button of [...commandsPressed]) pressCommand(button, false);
  }
  page.offerWarCommands = function (offered) {
    page.warCommands = offered;
    showCommands();
  };
  for (const button of commandButtons) {
    button.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      if (button.setPointerCapture) button.setPointerCapture(e.pointerId);
      pressCommand(button, true);
    });
    for (const type of ['pointerup', 'pointercancel', 'lostpointercapture']) {
      button.addEventListener(type, () => pressCommand(button, false));
    }
    // No mouse events made of the finger: they would reach the game as clicks.
    for (const type of ['touchstart', 'touchend', 'touchcancel']) {
      button.addEventListener(type, (e) => e.preventDefault(), {passive: false});
    }
    button.addEventListener('contextmenu', (e) => e.preventDefault());
  }

  // --- dialogs ----------------------------------------------------------------
  // Keys typed into a dialog are the dialog's: the game's window never gets
  // them, as behind a modal box on the desktop.
  for (const dialog of document.querySelectorAll('dialog')) {
    for (const type of ['keydown', 'keyup', 'keypress']) dialog.addEventListener(type, (e) => e.stopPropagation());
  }

  // The browser lets sound start only after the player did something; closing
  // a dialog is such a moment.
  function wakeSound() {
    const sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  }

  const ANSWER_OK = 1, ANSWER_CANCEL = 2, ANSWER_YES = 6, ANSWER_NO = 7;
  const BUTTONS = {
    0: [['ok', ANSWER_OK]],
    1: [['yes', ANSWER_YES], ['no', ANSWER_NO]],
    2: [['ok', ANSWER_OK], ['cancel', ANSWER_CANCEL]],
    3: [['yes', ANSWER_YES], ['no', ANSWER_NO], ['cancel', ANSWER_CANCEL]],
  };
  // A button's word with its key: "はい(_Y)" shows "はい(Y)" and is pressed by Y.
  function buttonOf(word, answer) {
    const mark = word.indexOf('_');
    if (mark < 0 || mark + 1 >= word.length) return {label: word, answer, key: null};
    return {label: word.slice(0, mark) + word.slice(mark + 1), answer, key: word[mark + 1].toLowerCase()};
  }
  function iconOf(type) {
    if (type & 0x20) return '⛔';
    if (type & 0x40) return '❓';
    if (type & 0x80) return '⚠️';
    return '';
  }

  // Resolves with the answer of the button pressed.
  page.messageBox = function (text, caption, type, words) {
    const dialog = document.getElementById('message-box');
    const buttons = (BUTTONS[type & 0x0F] || BUTTONS[0]).map(([word, answer]) => buttonOf(words[word], answer));
    page.messages.push({text, caption, type});
    dialog.querySelector('.caption').textContent = caption;
    dialog.querySelector('.icon').textContent = iconOf(type);
    dialog.querySelector('.text').textContent = text;
    const row = dialog.querySelector('.buttons');
    row.replaceChildren();
    for (const {label, answer} of buttons) {
      const button = document.createElement('button');
      button.type = 'submit';
      button.value = String(answer);
      button.textContent = label;
      row.appendChild(button);
    }
    return new Promise((resolve) => {
      const onKey = (e) => {
        const hit = buttons.find(({key}) => key && e.key.toLowerCase() === key);
        if (hit) dialog.close(String(hit.answer));
      };
      dialog.addEventListener('keydown', onKey);
      dialog.addEventListener('close', () => {
        dialog.removeEventListener('keydown', onKey);
        page.messageOpen = false;
        wakeSound();
        canvas.focus();
        updateHold();
        // 0 for Esc: the game's side answers it as the desktop's close box.
        resolve(parseInt(dialog.returnValue, 10) || 0);
      }, {once: true});
      dialog.returnValue = '';
      page.messageOpen = true;
      dialog.showModal();
      updateHold();
      row.firstChild.focus();
    });
  };

  // Dialog units to pixels as the desktop measures them: a quarter of the
  // font's average character width across, an eighth of its height down.
  function baseUnits(points) {
    const probe = document.createElement('canvas').getContext('2d');
    const px = points * 4 / 3;
    probe.font = px + 'px ' + getComputedStyle(document.body).fontFamily;
    const width = probe.measureText('ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz').width;
    const average = (Math.round(width / 26) + 1) >> 1;
    return {x: average / 4, y: Math.ceil(px * 1.25) / 8, fontPx: px};
  }

  // Resolves with the three boxes as bits when OK closes it, -1 otherwise.
  page.optionsDialog = function (layout, checkedBits) {
    const dialog = document.getElementById('options');
    const units = baseUnits(layout.fontPoints);
    const place = (element, c) => {
      element.style.left = Math.round(c.x * units.x) + 'px';
      element.style.top = Math.round(c.y * units.y) + 'px';
      element.style.width = Math.round(c.width * units.x) + 'px';
      element.style.height = Math.round(c.height * units.y) + 'px';
      return element;
    };
    const centred = (c) => {
      const p = document.createElement('p');
      p.className = 'centred';
      p.textContent = c.text;
      return place(p, c);
    };
    dialog.querySelector('.caption').textContent = layout.caption;
    const client = dialog.querySelector('.client');
    client.style.width = Math.round(layout.width * units.x) + 'px';
    client.style.height = Math.round(layout.height * units.y) + 'px';
    client.style.fontSize = units.fontPx + 'px';
    client.replaceChildren(centred(layout.heading));
    const boxes = layout.boxes.map(({box}, i) => {
      const label = document.createElement('label');
      const input = document.createElement('input');
      input.type = 'checkbox';
      input.checked = (checkedBits & (1 << i)) !== 0;
      label.append(input, box.text);
      client.appendChild(place(label, box));
      return input;
    });
    const ok = document.createElement('button');
    ok.type = 'submit';
    ok.value = 'ok';
    ok.textContent = layout.ok.text;
    client.appendChild(place(ok, layout.ok));
    client.appendChild(centred(layout.credit));
    // The game's button to its controls page (korvel_controls.js).
    if (layout.controls && window.korvelControls) {
      const controls = document.createElement('button');
      controls.type = 'button';
      controls.className = 'controls';
      controls.textContent = layout.controls.text;
      controls.addEventListener('click', () => window.korvelControls.open(controls));
      client.appendChild(place(controls, layout.controls));
    }
    status.textContent = '';
    return new Promise((resolve) => {
      dialog.addEventListener('close', () => {
        wakeSound();
        page.state = 'running';
        canvas.focus();
        updateHold();
        if (dialog.returnValue !== 'ok') {
          resolve(-1);
          return;
        }
        let bits = 0;
        boxes.forEach((input, i) => { if (input.checked) bits |= 1 << i; });
        resolve(bits);
      }, {once: true});
      dialog.returnValue = '';
      page.state = 'options';
      saveNote('');
      fetchMusic();
      page.optionsShownAt = performance.now();
      performance.mark('korvel-options-shown');
      dialog.showModal();
      updateHold();
      boxes[0].focus();
    });
  };

  // --- the player's files in browser storage ----------------------------------
  // The game writes a save beside and renames it over the old one; each
  // written file and each rename is copied to IndexedDB by one transaction, so
  // the stored save is always a whole one, the old or the new.
  //
  // A page being closed is gone before IndexedDB has even been asked, so a
  // save made as the page is left is also kept in local storage, which takes
  // it whole and at once; the next start puts it back where the game reads
  // it, unless a copy to IndexedDB begun after it has finished meanwhile.
  let syncing = null;
  let syncAgain = false;
  let keptStamp = 0;
  function toBase64(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }
  function fromBase64(data) {
    const text = atob(data);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  }
  function keepAtOnce(path, bytes) {
    try {
      keptStamp = Date.now();
      localStorage.setItem(KEPT_KEY, JSON.stringify({path, stamp: keptStamp, data: toBase64(bytes || FS.readFile(path))}));
    } catch (e) {
      console.error('korvel: keeping ' + path + ' failed', e);
    }
  }
  function keptFile() {
    try {
      const kept = JSON.parse(localStorage.getItem(KEPT_KEY));
      return kept && inProgramFolder(kept.path) ? kept : null;
    } catch (e) {
      return null;
    }
  }
  // Once a copy begun after the file was kept has finished, the kept one goes.
  function forgetKept(coveredStamp) {
    const kept = keptFile();
    if (kept && kept.stamp <= coveredStamp) {
      try {
        localStorage.removeItem(KEPT_KEY);
      } catch (e) {
        // Put back at the next start, the same bytes storage holds.
      }
    }
  }
  // At start, before the game reads its files.
  function restoreKept() {
    const kept = keptFile();
    if (!kept) return false;
    try {
      FS.writeFile(kept.path, fromBase64(kept.data));
      keptStamp = kept.stamp;
      return true;
    } catch (e) {
      console.error('korvel: restoring ' + kept.path + ' failed', e);
      return false;
    }
  }
  // While the page is left, nothing of storage is touched in the game's
  // time: a page being closed may stop a script that asks IndexedDB for
  // anything. The copy waits for a turn of its own, which a page only hidden
  // gets.
  function syncStorage() {
    if (leaving) return new Promise((resolve) => setTimeout(resolve, 0)).then(copyToStorage);
    return copyToStorage();
  }
  function copyToStorage() {
    if (syncing) {
      syncAgain = true;
      return syncing;
    }
    const covered = keptStamp;
    syncing = new Promise((resolve) => {
      const done = (err) => {
        if (err) {
          console.error('korvel: saving to browser storage failed', err);
        } else if (!leaving) {
          // A page left keeps its kept save for the next start: that start
          // may already have read browser storage before this copy reached
          // it (the player opening the game again at once).
          forgetKept(covered);
        }
        resolve();
      };
      // Called from inside the game too (a file closed or renamed): a page
      // being closed may refuse IndexedDB at once, which must not reach it.
      syncingHere = true;
      try {
        FS.syncfs(false, done);
      } catch (e) {
        done(e);
      } finally {
        syncingHere = false;
      }
    }).then(() => {
      syncing = null;
      if (syncAgain) {
        syncAgain = false;
        return copyToStorage();
      }
      return undefined;
    });
    return syncing;
  }
  page.flushStorage = () => syncing || syncStorage();

  function inProgramFolder(path) {
    return typeof path === 'string' && path.startsWith(PROGRAM_FOLDER + '/');
  }

  // The game flushes a file it writes (fsync), which here waits for a copy of
  // the whole folder to IndexedDB. A page being left has no time for that:
  // the flush is done at once, the copy follows when it can, and the save the
  // flush was for is kept at once when it is renamed into place.
  let syncingHere = false;
  function flushAtOnceWhileLeaving() {
    const copy = IDBFS.syncfs;
    IDBFS.syncfs = function (mount, populate, callback) {
      if (leaving && !populate && !syncingHere) {
        callback(null);
        syncStorage();
        return;
      }
      copy.apply(this, arguments);
    };
  }

  function watchWrites() {
    flushAtOnceWhileLeaving();
    const close = FS.close, rename = FS.rename, unlink = FS.unlink;
    FS.close = function (stream) {
      const written = (stream.flags & 3) !== 0 && inProgramFolder(stream.path);
      const result = close.apply(this, arguments);
      if (written) syncStorage();
      return result;
    };
    FS.rename = function (from, to) {
      const result = rename.apply(this, arguments);
      // A save made as the page is left (hidden, or closed) is kept at once.
      if ((leaving || document.visibilityState === 'hidden') && inProgramFolder(to)) keepAtOnce(to);
      if (inProgramFolder(from) || inProgramFolder(to)) syncStorage();
      return result;
    };
    FS.unlink = function (path) {
      const result = unlink.apply(this, arguments);
      if (inProgramFolder(path)) syncStorage();
      return result;
    };
  }

  // The player's storage is opened as soon as the runtime's script has run,
  // while the WebAssembly still compiles; it is read into the file system
  // once the WebAssembly's memory is there (the file system copies into it).
  function openStorage() {
    performance.mark('korvel-script-run');
    IDBFS.getDB(PROGRAM_FOLDER, (err) => {
      if (err) console.error('korvel: opening browser storage failed', err);
    });
  }

  function mountStorage() {
    FS.mkdirTree(PROGRAM_FOLDER);
    FS.mkdirTree(DATA_FOLDER);
    FS.mount(IDBFS, {}, PROGRAM_FOLDER);
    Module.addRunDependency('korvel-storage');
    FS.syncfs(true, (err) => {
      if (err) {
        // Files read in part would be written back in part: the game does
        // not start, and storage is left as it is.
        console.error('korvel: reading browser storage failed', err);
        status.textContent = pageText('保存データを読み込めませんでした') + ' (' + (err && err.message || err) + ')';
        page.state = 'failed';
        return;
      }
      performance.mark('korvel-storage-read');
      const restored = restoreKept();
      watchWrites();
      if (restored) syncStorage();
      Module.removeRunDependency('korvel-storage');
    });
  }

  // The archive is asked for as the page starts (the page preloads it beside
  // the WebAssembly); it is put where the game looks once the file system is
  // there, and the game starts only when it has it.
  function fetchArchive() {
    const shown = (loaded, total) => {
      if (total <= 0) return;
      loadedPart = Math.floor(100 * loaded / total);
      showLoading();
    };
    return fetch(ARCHIVE_URL, {credentials: 'same-origin'}).then(async (response) => {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      const total = parseInt(response.headers.get('Content-Length') || '0', 10);
      // A host that compresses the file counts its length compressed.
      if (!response.body || !total || response.headers.get('Content-Encoding')) {
        return new Uint8Array(await response.arrayBuffer());
      }
      const bytes = new Uint8Array(total);
      const reader = response.body.getReader();
      let loaded = 0;
      for (;;) {
        const {done, value} = await reader.read();
        if (done) break;
        if (loaded + value.length > total) throw new Error('more than ' + total + ' bytes');
        bytes.set(value, loaded);
        loaded += value.length;
        shown(loaded, total);
      }
      if (loaded !== total) throw new Error(loaded + ' of ' + total + ' bytes');
      return bytes;
    });
  }
  let archive = null;

  function placeArchive() {
    Module.addRunDependency('korvel-archive');
    archive.then((bytes) => {
      FS.writeFile(DATA_FOLDER + '/data.pac', bytes);
      performance.mark('korvel-archive-read');
      Module.removeRunDependency('korvel-archive');
    }, (e) => {
      status.textContent = pageText('データを読み込めませんでした') + ' (' + (e && e.message || e) + ')';
      page.state = 'failed';
    });
  }

  // The first sound output a fresh browser opens holds the page's thread
  // for half a second or more while the browser starts its audio service, and
  // the game opens its output on the way to the options dialog. Asking for
  // the list of devices starts that service too, without holding the page, so
  // it is asked as the page starts, while the game's files are on their way.
  // Nothing is played or recorded by it, and it needs no permission.
  function warmUpSound() {
    if (!navigator.mediaDevices || !navigator.mediaDevices.enumerateDevices) return;
    navigator.mediaDevices.enumerateDevices().then(() => performance.mark('korvel-sound-warm'), () => {});
  }

  // The game reads its language from the environment, as on the desktop, and
  // the English catalogue from beside its folder.
  function tellLanguage() {
    ENV.LANGUAGE = language;
    ENV.LANG = language === 'ja' ? 'ja_JP.UTF-8' : 'en_US.UTF-8';
  }
  function placeCatalogue() {
    Module.addRunDependency('korvel-catalogue');
    catalogue.then((bytes) => {
      if (bytes) {
        FS.mkdirTree(CATALOGUE_FILE.slice(0, CATALOGUE_FILE.lastIndexOf('/')));
        FS.writeFile(CATALOGUE_FILE, new Uint8Array(bytes));
      }
      Module.removeRunDependency('korvel-catalogue');
    });
  }

  // --- the music, after the rest ------------------------------------------------
  // Asked for when the options dialog opens, so that nothing the dialog and
  // the title need waits behind it; each piece is added to the archive's end
  // as it comes, and the game starts a track it asked for once the track is
  // whole. Without it the game plays on in silence.
  let musicAsked = false;
  function fetchMusic() {
    if (musicAsked) return;
    musicAsked = true;
    page.music = 'loading';
    fetch(MUSIC_URL, {credentials: 'same-origin'}).then(async (response) => {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      const archiveFile = FS.open(DATA_FOLDER + '/data.pac', 'a');
      try {
        if (!response.body) {
          const bytes = new Uint8Array(await response.arrayBuffer());
          FS.write(archiveFile, bytes, 0, bytes.length);
        } else {
          const reader = response.body.getReader();
          for (;;) {
            const {done, value} = await reader.read();
            if (done) break;
            FS.write(archiveFile, value, 0, value.length);
          }
        }
      } finally {
        FS.close(archiveFile);
      }
      page.music = 'arrived';
      performance.mark('korvel-music-arrived');
    }).catch((e) => {
      page.music = 'failed';
      console.warn('korvel: the music could not be loaded (' + (e && e.message || e) + '); the game plays without it');
    }).then(keepForOffline);
  }

  // --- playing offline ----------------------------------------------------------
  // sw.js keeps every file of the site, one version in one cache, and answers
  // from it. It is registered once this page has everything it loads, so its
  // copying never slows the first start. A newer version the browser has
  // fetched meanwhile waits; the next page hands over to it before it loads
  // anything, and loads again, so a page is one version throughout.
  function keepForOffline() {
    if (!('serviceWorker' in navigator)) {
      page.offline = 'unsupported';
      return;
    }
    navigator.serviceWorker.register('sw.js').then(() => navigator.serviceWorker.ready).then(() => {
      page.offline = 'ready';
    }, (e) => {
      page.offline = 'failed';
      console.warn('korvel: the site cannot be kept for offline play (' + (e && e.message || e) + ')');
    });
  }
  // Resolves true when a newer version waits and is taking over (the page
  // then loads again, and loads nothing meanwhile), false otherwise.
  function takeWaitingVersion() {
    if (!('serviceWorker' in navigator) || !navigator.serviceWorker.controller) return Promise.resolve(false);
    return navigator.serviceWorker.getRegistration().then((registration) => {
      if (!registration || !registration.waiting) return false;
      page.state = 'updating';
      navigator.serviceWorker.addEventListener('controllerchange', () => location.reload(), {once: true});
      registration.waiting.postMessage('take-over');
      return true;
    }, () => false);
  }

  // --- the save, out and in -------------------------------------------------------
  // The stored k_save.dat is the same 88 bytes the desktop game reads, so a save
  // goes to a desktop and comes back as it is. A save is brought in only while
  // the options dialog is open: the game reads its save just after the dialog,
  // so the one brought in is the one it starts from, and nothing the game holds
  // in memory can be written over it later. A file the game would refuse at
  // start is refused here with its words, and the stored save is not touched.
  function storedSave() {
    try {
      return FS.readFile(PROGRAM_FOLDER + '/' + SAVE_NAME);
    } catch (e) {
      return null;
    }
  }
  function saveNote(text) {
    document.getElementById('save-note').textContent = text;
  }
  function downloadSave() {
    const bytes = storedSave();
    if (!bytes) {
      if (page.state === 'options') saveNote(pageText('SAVEデータはまだありません。'));
      else document.getElementById('ended-text').textContent = pageText('SAVEデータはまだありません。');
      return;
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.download = SAVE_NAME;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }
  async function bringInSave(file) {
    if (page.state !== 'options') return;
    const bytes = new Uint8Array(await file.arrayBuffer());
    // OK may have closed the dialog while the file was read.
    if (page.state !== 'options') return;
    FS.mkdirTree(OFFERED_SAVE.slice(0, OFFERED_SAVE.lastIndexOf('/')));
    FS.writeFile(OFFERED_SAVE, bytes);
    // Called straight, not through ccall: while the game waits for the
    // dialog, ccall would take these for part of the game's own wait.
    const path = Module.allocateUTF8(OFFERED_SAVE);
    let verdict;
    try {
      verdict = Module._KorvelCheckSave(path);
    } finally {
      Module._free(path);
      FS.unlink(OFFERED_SAVE);
    }
    const refusal = Module.UTF8ToString(Module._KorvelSaveRefusal(verdict));
    if (refusal) {
      saveNote('');
      await page.messageBox(refusal, 'KORVEL', 0x80, {ok: 'OK'});
      document.getElementById('save-load').focus();
      return;
    }
    FS.writeFile(PROGRAM_FOLDER + '/' + SAVE_NAME, bytes);
    await page.flushStorage();
    saveNote(pageText('SAVEデータを読み込みました。OK のあと、タイトルの Continue で続きを遊べます。'));
  }
  document.getElementById('save-download').addEventListener('click', downloadSave);
  document.getElementById('ended-download').addEventListener('click', downloadSave);
  document.getElementById('save-load').addEventListener('click', () => document.getElementById('save-pick').click());
  document.getElementById('save-pick').addEventListener('change', (e) => {
    const file = e.target.files && e.target.files[0];
    e.target.value = '';
    if (file) bringInSave(file).catch((err) => console.error('korvel: loading a save failed', err));
  });

  // --- recordings ---------------------------------------------------------------
  // Every game played here is recorded as the desktop's --record records it;
  // the page after the game offers the recording as a .krec file, which the
  // desktop game replays (korvel --replay). A recording is watched as the
  // desktop's --replay shows it, in a folder of its own that touches no save,
  // and ends with the same line the desktop prints.
  function offerFile(bytes, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }
  function recordingMade() {
    try {
      return FS.readFile(RECORDING_FILE);
    } catch (e) {
      return null;
    }
  }
  document.getElementById('ended-recording').addEventListener('click', () => {
    const bytes = recordingMade();
    if (bytes) offerFile(bytes, 'korvel.krec');
  });
  // A recording picked in the options dialog is watched by this page loaded
  // again (the game started here cannot turn into a replay); so is one
  // watched again.
  function watchBytes(name, bytes) {
    try {
      sessionStorage.setItem(WATCH_KEY, JSON.stringify({name, data: toBase64(bytes)}));
    } catch (e) {
      saveNote(pageText('リプレイを読み込めませんでした') + ' (' + (e && e.message || e) + ')');
      return;
    }
    if (location.search) {
      location.replace(location.pathname);
    } else {
      location.reload();
    }
  }
  function watchPicked(file) {
    file.arrayBuffer().then((buffer) => watchBytes(file.name, new Uint8Array(buffer)));
  }
  document.getElementById('recording-open').addEventListener('click', () => document.getElementById('recording-pick').click());
  document.getElementById('recording-pick').addEventListener('change', (e) => {
    const file = e.target.files && e.target.files[0];
    e.target.value = '';
    if (file) watchPicked(file);
  });
  // The recording to watch, from this site only.
  let watchedBytes = null;
  function fetchWatched() {
    if (!watching) return null;
    if (watching.bytes) return Promise.resolve(watching.bytes);
    const url = new URL(watching.address, location.href);
    if (url.origin !== location.origin) return Promise.reject(new Error('not on this site: ' + url.href));
    return fetch(url, {credentials: 'same-origin'}).then((response) => {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      return response.arrayBuffer();
    }).then((buffer) => new Uint8Array(buffer));
  }
  function placeWatched() {
    FS.mkdirTree(RECORD_FOLDER);
    if (!watchedBytes) return;
    Module.addRunDependency('korvel-recording');
    watchedBytes.then((bytes) => {
      FS.writeFile(WATCHED_FILE, bytes);
      Module.removeRunDependency('korvel-recording');
    }, (e) => {
      status.textContent = pageText('リプレイを読み込めませんでした') + ' (' + (e && e.message || e) + ')';
      page.state = 'failed';
    });
  }
  // What the program says: a replay's last line, and its notes on errors.
  function programSaid(text) {
    console.log(text);
    if (text.startsWith('frames replayed ')) page.replayLine = text;
  }
  function programWarned(text) {
    console.warn(text);
    if (text.startsWith('korvel: ')) page.programNotes.push(text);
  }

  // --- the end ----------------------------------------------------------------
  function showEnded(text) {
    ended.hidden = false;
    endedText.textContent = text;
    updateHold();
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    document.getElementById('again').focus();
  }
  document.getElementById('again').addEventListener('click', () => {
    if (watching && watching.bytes) {
      watchBytes(watching.name, watching.bytes);
    } else {
      location.reload();
    }
  });

  function gameEnded(code) {
    if (page.state === 'ended' || page.state === 'ending') return;
    page.state = 'ending';
    page.exitCode = code;
    stage.hidden = true;
    let text = pageText('KORVEL を終了しました。');
    if (Module.korvelLockRefused) text = pageText('KORVEL はこのブラウザの別のタブで動いています。');
    if (watching) {
      text = pageText('リプレイが終わりました。');
      // What ended it early, in the program's words, above its last line.
      const notes = page.programNotes.filter((note) => note.startsWith('korvel: replay ended'));
      document.getElementById('ended-line').textContent = notes.concat([page.replayLine]).join('\n');
      document.getElementById('ended-download').hidden = true;
      const play = document.getElementById('ended-play');
      play.href = location.pathname;
      play.hidden = false;
    } else {
      document.getElementById('ended-recording').hidden = !recordingMade();
    }
    syncStorage().then(() => {
      page.state = 'ended';
      showEnded(text);
    });
  }

  // --- the program ------------------------------------------------------------
  // The program's arguments, as its command line would give them: a game is
  // recorded, a recording replayed.
  function programArguments() {
    if (watching) return ['--replay', WATCHED_FILE].concat(watching.fast ? ['--fast'] : []);
    return ['--record', RECORDING_FILE];
  }
  // argc and argv in the program's memory, for as long as it runs.
  function placeArguments(args) {
    const all = [document.body.dataset.program].concat(args);
    const argv = Module._malloc(4 * (all.length + 1));
    all.forEach((text, i) => {
      Module.HEAPU32[(argv >> 2) + i] = Module.allocateUTF8(text);
    });
    Module.HEAPU32[(argv >> 2) + all.length] = 0;
    return [all.length, argv];
  }

  // main is started here rather than by the runtime: the game's main returns
  // only after many turns of the browser, and only an asynchronous call hears
  // it return.
  function startGame() {
    performance.mark('korvel-main-started');
    runtimeReady = true;
    if (watching) {
      // No options dialog comes to clear the loading words: the recording
      // has the options it was played with.
      page.state = 'replaying';
      status.textContent = '';
      fetchMusic();
    }
    // Held still from the start when the page is hidden or the phone upright.
    updateHold();
    Module.ccall('main', 'number', ['number', 'number'], placeArguments(programArguments()), {async: true})
      .then((code) => gameEnded(code), (e) => Module.onAbort(e));
  }
  // The browser lets a recording watched make sound once the viewer has done
  // something on the page.
  if (watching) {
    for (const type of ['pointerdown', 'keydown']) window.addEventListener(type, wakeSound, {capture: true});
  }

  window.Module = {
    canvas,
    korvelPage: page,
    noInitialRun: true,
    preInit: [openStorage],
    preRun: [tellLanguage, mountStorage, placeArchive, placeCatalogue, placeWatched,
      () => performance.mark('korvel-wasm-ready')],
    onRuntimeInitialized: startGame,
    onExit: gameEnded,
    onAbort: (what) => {
      if (page.state === 'ended') return;
      page.state = 'ended';
      page.failure = String(what);
      stage.hidden = true;
      showEnded(pageText('KORVEL が異常終了しました。'));
    },
    print: programSaid,
    printErr: programWarned,
    monitorRunDependencies: () => {},
  };
  // Everything is asked for once the page knows which version it is: the
  // archive and the catalogue here, the game's script (which fetches and
  // compiles its WebAssembly) beside them.
  function startLoading() {
    archive = fetchArchive();
    watchedBytes = fetchWatched();
    // Caught where it is used; not a failure of the page before then.
    if (watchedBytes) watchedBytes.catch(() => {});
    catalogue = fetchCatalogue();
    catalogue.then((bytes) => {
      english = bytes && readCatalogue(bytes);
      showPageWords();
    });
    const script = document.createElement('script');
    script.src = document.body.dataset.program + '.js';
    script.async = true;
    document.body.appendChild(script);
    warmUpSound();
  }
  takeWaitingVersion().then((updating) => {
    if (!updating) startLoading();
  });
})();
