// The page's side of the web front end (page_bridge.cpp holds the program's):
// the canvas, the input events queued for the program's polls, the waits that
// give the browser its turn, the speaker through Web Audio, the picture and
// recording buttons and the program's end. The ZELMORA_* settings come from
// the page's address in a browser and from the environment under node.
(function () {
  const inBrowser = typeof window === 'object' && typeof document === 'object';
  const settings = {};
  if (inBrowser) {
    new URLSearchParams(window.location.search).forEach((value, key) => {
      if (key.startsWith('ZELMORA_')) settings[key] = value;
    });
  } else if (typeof process === 'object') {
    for (const key of Object.keys(process.env)) {
      if (key.startsWith('ZELMORA_')) settings[key] = process.env[key];
    }
  }
  Module.preRun = [].concat(Module.preRun || []);
  Module.preRun.push(() => {
    if (typeof ENV === 'object') Object.assign(ENV, settings);
  });
  if (!inBrowser) return;

  const canvas = Module.canvas || document.getElementById('screen');
  if (!canvas) return;
  const context = canvas.getContext('2d');
  const status = document.getElementById('status');
  const output = document.getElementById('console');
  const Event = { KeyDown: 1, KeyUp: 2, Motion: 3, Button: 4, PointerLost: 5, FocusLost: 6, Resize: 7 };
  // Modifier bits as the key map reads them.
  const Shift = 1, Ctrl = 2, Alt = 4, CapsLock = 8, NumLock = 16;
  const buttonBits = [1, 4, 2];  // left, middle, right as the driver numbers them

  let image = null;
  let wake = null;       // ends a wait for input early
  let audio = null;
  let tone = { on: false, startAt: 0, endAt: 0, since: 0 };
  let recorder = null;
  const pictureButton = document.getElementById('picture');
  const recordButton = document.getElementById('record');

  // Hands a file to the browser's downloads, named by the page and the time.
  function save(blob, extension) {
    const name = `${Module.zelmoraName || 'zelmora'}-${new Date().toISOString().replace(/[:.]/g, '-')}.${extension}`;
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    console.log(`saved ${name}`);
    return name;
  }

  const page = {
    canvas,
    events: [],
    presents: 0,
    firstFrameMs: null,
    exitCode: null,
    consoleText: '',

    area() {
      const box = canvas.parentElement.getBoundingClientRect();
      return { width: Math.floor(box.width), height: Math.floor(box.height) };
    },
    layout(width, height, x, y, w, h) {
      if (canvas.width !== width) canvas.width = width;
      if (canvas.height !== height) canvas.height = height;
      image = null;
      Object.assign(canvas.style, { left: x + 'px', top: y + 'px', width: w + 'px', height: h + 'px' });
    },
    draw(bytes, width, height) {
      if (image === null || image.width !== width || image.height !== height) {
        image = context.createImageData(width, height);
      }
      image.data.set(bytes);
      context.putImageData(image, 0, 0);
      if (page.firstFrameMs === null) {
        page.firstFrameMs = performance.now();
        if (pictureButton) pictureButton.disabled = false;
        // A browser without MediaRecorder keeps the Record button off.
        if (recordButton) recordButton.disabled = typeof MediaRecorder !== 'function' || !canvas.captureStream;
      }
      ++page.presents;
    },
    // The screen as the program left it on the canvas, which holds its pixels unscaled.
    picture() {
      return new Promise((resolve) => canvas.toBlob((blob) => resolve(save(blob, 'png')), 'image/png'));
    },
    // Starts a WebM recording of the screen; the second call stops it and saves it.
    record() {
      if (recorder !== null) {
        const done = new Promise((resolve) => recorder.addEventListener('stop', resolve, { once: true }));
        recorder.stop();
        return done;
      }
      const chunks = [];
      const type = ['video/webm;codecs=vp9', 'video/webm'].find((t) => MediaRecorder.isTypeSupported(t));
      recorder = new MediaRecorder(canvas.captureStream(), type ? { mimeType: type } : {});
      recorder.addEventListener('dataavailable', (e) => chunks.push(e.data));
      recorder.addEventListener('stop', () => {
        save(new Blob(chunks, { type: 'video/webm' }), 'webm');
        recorder = null;
        if (recordButton) recordButton.classList.remove('on');
        if (recordButton) recordButton.textContent = 'Record';
      });
      recorder.start(1000);
      if (recordButton) recordButton.classList.add('on');
      if (recordButton) recordButton.textContent = 'Stop';
      return Promise.resolve();
    },
    wait(ms, untilFrame, untilInput) {
      return new Promise((resolve) => {
        let done = false;
        const finish = () => {
          if (done) return;
          done = true;
          wake = null;
          resolve();
        };
        setTimeout(finish, ms);
        if (untilFrame) requestAnimationFrame(finish);
        if (untilInput) wake = finish;
      });
    },
    // The speaker: a square wave that sounds, in audio time, as long as it was on
    // in the program's time, so a beep shorter than a frame is still heard.
    tone(hz) {
      if (audio === null) return;  // before the first key or click the browser allows no sound
      const now = audio.context.currentTime;
      if (hz !== 0) {
        if (!tone.on) {
          tone = { on: true, startAt: Math.max(now, tone.endAt), endAt: 0, since: performance.now() };
          audio.gain.gain.setValueAtTime(0.08, tone.startAt);
        }
        audio.oscillator.frequency.setValueAtTime(hz, Math.max(now, tone.startAt));
      } else if (tone.on) {
        tone.on = false;
        tone.endAt = tone.startAt + (performance.now() - tone.since) / 1000;
        audio.gain.gain.setValueAtTime(0, Math.max(now, tone.endAt));
      }
    },
    console(text) {
      page.consoleText = text;
    },
    ended(code) {
      if (page.exitCode !== null) return;
      page.exitCode = code;
      if (status) status.textContent = 'The program ended with exit code ' + code + '.';
      if (output) output.textContent = page.consoleText;
      document.body.classList.add('ended');
    },
  };
  Module.zelmoraPage = page;

  const previousExit = Module.onExit;
  Module.onExit = (code) => {
    page.ended(code);
    if (previousExit) previousExit(code);
  };
  // A program that returns from main after it has waited once returns into the
  // browser's event loop, not into the runtime: take its code from there.
  Module.postRun = [].concat(Module.postRun || []);
  Module.postRun.push(() => {
    if (typeof Asyncify !== 'object' || !Asyncify.currData) return;
    // A program that calls exit there ends in the same promise, rejected with its ExitStatus.
    const ended = (e) => {
      if (!(e instanceof ExitStatus)) throw e;
    };
    Asyncify.whenDone().then((code) => {
      try {
        exit(code);
      } catch (e) {
        ended(e);
      }
    }, ended);
  });
  Module.onAbort = (what) => {
    if (status) status.textContent = 'The program stopped: ' + what;
  };
  Module.print = Module.print || ((text) => console.log(text));
  Module.printErr = Module.printErr || ((text) => console.error(text));

  // The buttons take no focus: keys stay the program's.
  function listenPress(button, action) {
    if (!button) return;
    button.addEventListener('mousedown', (e) => e.preventDefault());
    button.addEventListener('click', action);
  }
  listenPress(pictureButton, () => page.picture());
  listenPress(recordButton, () => page.record());

  function queue(event) {
    page.events.push(event);
    if (wake) wake();
  }

  function startAudio() {
    if (audio !== null) {
      if (audio.context.state === 'suspended') audio.context.resume();
      return;
    }
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    const context = new Context();
    const oscillator = context.createOscillator();
    const gain = context.createGain();
    oscillator.type = 'square';
    gain.gain.value = 0;
    oscillator.connect(gain).connect(context.destination);
    oscillator.start();
    audio = { context, oscillator, gain };
  }

  function modifiers(e) {
    return (e.shiftKey ? Shift : 0) | (e.ctrlKey ? Ctrl : 0) | (e.altKey ? Alt : 0) |
        (e.getModifierState && e.getModifierState('CapsLock') ? CapsLock : 0) |
        (e.getModifierState && e.getModifierState('NumLock') ? NumLock : 0);
  }

  // Keys belong to the program, except the browser's own full screen, tools and shortcuts.
  function ours(e) {
    return !e.metaKey && e.code !== 'F11' && e.code !== 'F12';
  }

  window.addEventListener('keydown', (e) => {
    startAudio();
    if (!ours(e)) return;
    e.preventDefault();
    queue({ type: Event.KeyDown, a: modifiers(e), b: e.repeat ? 1 : 0, code: e.code });
  });
  window.addEventListener('keyup', (e) => {
    if (!ours(e)) return;
    e.preventDefault();
    queue({ type: Event.KeyUp, a: modifiers(e), b: 0, code: e.code });
  });
  canvas.addEventListener('mousemove', (e) => {
    const box = canvas.getBoundingClientRect();
    const motion = { type: Event.Motion, a: Math.round(e.clientX - box.left), b: Math.round(e.clientY - box.top),
      c: Math.round(box.width), d: Math.round(box.height) };
    // Only where the pointer is now counts: a burst of moves is one.
    const last = page.events[page.events.length - 1];
    if (last && last.type === Event.Motion) {
      page.events[page.events.length - 1] = motion;
    } else {
      queue(motion);
    }
  });
  function listenButton(name, down) {
    canvas.addEventListener(name, (e) => {
      startAudio();
      e.preventDefault();
      const bit = buttonBits[e.button];
      if (bit) queue({ type: Event.Button, a: bit, b: down });
    });
  }
  listenButton('mousedown', 1);
  listenButton('mouseup', 0);
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  canvas.addEventListener('mouseenter', () => queue({ type: Event.PointerLost }));
  canvas.addEventListener('mouseleave', () => queue({ type: Event.PointerLost }));
  window.addEventListener('blur', () => queue({ type: Event.FocusLost }));
  window.addEventListener('resize', () => queue({ type: Event.Resize }));
})();
