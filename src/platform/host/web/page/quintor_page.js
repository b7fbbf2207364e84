// The page around the program: it loads the program (quintor.js, quintor.wasm and its data),
// draws what the program hands it on the canvas, plays the speaker through Web Audio, shows
// the chapters and subtitles, and hands the viewer's keys and clicks to the program.
// window.quintorPage is the object the program's host calls (Module.page).
'use strict';

(function () {
  const kWidth = 640;
  const kHeight = 350;
  // The program's moves (browser_frontend.h: PageCommand).
  const Command = { nextScene: 0, previousScene: 1, restart: 2, goToScene: 3 };

  const $ = (id) => document.getElementById(id);
  const canvas = $('screen');
  const context = canvas.getContext('2d');
  const notice = $('notice');
  const message = $('message');
  const pauseButton = $('pause');
  const soundButton = $('sound');
  const language = $('subtitle-language');
  const place = $('subtitle-place');

  let program = null;  // the Module, once it runs
  let runOver = false;
  let firstPicture = true;
  let pausedNow = false;
  let pausedByHiding = false;
  let caption = null;  // {ru, en} while one shows
  let sceneNow = 0;

  // --- the screen ---

  // The picture at 4:3: whole device pixels across where the room is at least three
  // quarters of what the largest box would give, the largest box otherwise.
  function fitScreen() {
    const stage = $('stage');
    const full = document.fullscreenElement === stage;
    const roomWidth = full ? window.innerWidth : $('player').clientWidth;
    const roomHeight = full ? window.innerHeight
                            : window.innerHeight - $('controls').offsetHeight - 48;
    const fitWidth = Math.max(160, Math.min(roomWidth, roomHeight * 4 / 3));
    const ratio = window.devicePixelRatio || 1;
    const whole = Math.floor(fitWidth * ratio / kWidth) * kWidth / ratio;
    const width = whole >= fitWidth * 0.75 ? whole : fitWidth;
    canvas.style.width = width + 'px';
    canvas.style.height = width * 3 / 4 + 'px';
    document.documentElement.style.setProperty('--screen-width', width + 'px');
  }

  function showPicture(rgba, firstRow, rowCount) {
    const rows = new ImageData(new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length),
                               kWidth, rowCount);
    context.putImageData(rows, 0, firstRow);
    if (!firstPicture) return;
    firstPicture = false;
    notice.hidden = true;
    performance.mark('quintor:first-picture');
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if ($('stage').requestFullscreen) {
      $('stage').requestFullscreen().catch(() => {});
    }
  }

  // --- chapters and subtitles ---

  function chapter(number, russian, english) {
    const item = document.createElement('li');
    item.dataset.scene = number;
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = russian;
    if (english) {
      const translation = document.createElement('span');
      translation.className = 'english';
      translation.lang = 'en';
      translation.textContent = english;
      button.append(translation);
    }
    button.lang = 'ru';
    button.addEventListener('click', () => {
      button.blur();
      move(number === 0 ? Command.restart : Command.goToScene, number);
    });
    item.append(button);
    $('chapters').append(item);
  }

  function scene(number, title) {
    sceneNow = number;
    document.title = title;
    for (const item of $('chapters').children)
      item.setAttribute('aria-current', String(Number(item.dataset.scene) === number));
  }

  function showCaption() {
    const over = $('caption-over');
    const under = $('caption-under');
    const lang = language.value;
    const text = !caption || lang === 'off' ? '' : lang === 'en' && caption.en ? caption.en
                                                                                 : caption.ru;
    const shown = place.value === 'over' ? over : under;
    const other = shown === over ? under : over;
    other.hidden = true;
    shown.hidden = text === '';
    shown.textContent = text;
    shown.lang = lang === 'en' && caption && caption.en ? 'en' : 'ru';
  }

  // --- the run's course ---

  // The pace as a speed: x2 when the waits last half as long; powers of two as fractions.
  function waitFactor(factor) {
    const speed = 1 / factor;
    const power = Math.round(Math.log2(speed));
    const text = Math.abs(Math.log2(speed) - power) > 1e-9 ? speed.toFixed(2)
                 : power >= 0 ? String(2 ** power)
                 : power === -1 ? '½' : power === -2 ? '¼' : '1/' + 2 ** -power;
    $('speed').textContent = 'speed ×' + text;
  }

  function paused(isPaused, title) {
    pausedNow = isPaused;
    document.title = title;
    pauseButton.textContent = isPaused ? 'Resume' : 'Pause';
    pauseButton.setAttribute('aria-pressed', String(isPaused));
    speaker.hold(isPaused);
  }

  function goingAhead(ahead) {
    notice.textContent = 'Going to the moment…';
    notice.hidden = !ahead;
    if (ahead) {
      caption = null;
      showCaption();
    }
  }

  function runEnded(exitCode, text) {
    runOver = true;
    for (const button of [pauseButton, $('previous'), $('next')]) button.disabled = true;
    notice.hidden = true;
    caption = null;
    showCaption();
    speaker.hold(true);
    message.hidden = false;
    message.className = '';
    message.textContent = '';
    const words = document.createElement('span');
    if (text) {
      words.className = 'fault';
      words.textContent = text + ' ';
    } else {
      words.textContent = exitCode === 0 ? 'The lecture has ended. '
                                         : 'The lecture ended with exit code ' + exitCode + '. ';
    }
    const again = document.createElement('a');
    again.href = location.pathname;
    again.textContent = 'Watch it from the start';
    message.append(words, again);
  }

  // --- the speaker ---

  // The PC speaker's samples as the WAV of a headless run holds them: a square wave of the
  // sounding frequency at 8000/32768, its phase running on across changes, silence at 0 Hz
  // or above half the sample rate. Tones come stamped with machine time; the first one, and
  // one that would fall behind what has been played or too far ahead of it, anchors machine
  // time to the stream a latency ahead of what has been played.
  class SpeakerStream {
    constructor(sampleRate) {
      this.rate = sampleRate;
      this.latency = Math.round(2048 * sampleRate / 44100);
      this.played = 0;
      this.changes = [];
      this.offset = 0;
      this.anchored = false;
      this.step = 0;
      this.phase = 0;
    }

    tone(timeUs, hz) {
      const machineSample = Math.floor(timeUs * this.rate / 1e6);
      let sample = machineSample + this.offset;
      if (!this.anchored || sample < this.played || sample > this.played + 2 * this.latency) {
        this.offset = this.played + this.latency - machineSample;
        sample = this.played + this.latency;
        this.anchored = true;
      }
      this.changes.push([sample, hz]);
    }

    render(out) {
      const end = this.played + out.length;
      let i = 0;
      while (this.played < end) {
        while (this.changes.length && this.changes[0][0] <= this.played) {
          const hz = this.changes.shift()[1];
          this.step = hz > 0 && hz < this.rate / 2 ? hz / this.rate : 0;
        }
        const until = this.changes.length ? Math.min(end, this.changes[0][0]) : end;
        for (; this.played < until; ++this.played, ++i) {
          if (this.step === 0) {
            out[i] = 0;
            continue;
          }
          out[i] = this.phase < 0.5 ? 8000 / 32768 : -8000 / 32768;
          this.phase += this.step;
          if (this.phase >= 1) this.phase -= 1;
        }
      }
    }
  }

  // The worklet that plays a SpeakerStream on the audio thread; tones come by its port.
  const kWorklet = SpeakerStream.toString() + `
    class SpeakerProcessor extends AudioWorkletProcessor {
      constructor() {
        super();
        this.stream = new SpeakerStream(sampleRate);
        this.port.onmessage = (event) => this.stream.tone(event.data[0], event.data[1]);
      }
      process(inputs, outputs) {
        this.stream.render(outputs[0][0]);
        return true;
      }
    }
    registerProcessor('quintor-speaker', SpeakerProcessor);`;

  // The sound device: tones before it runs are silent. Browsers let a page sound only
  // after the viewer did something on it, so the first key or click starts it. The stream
  // runs only while the run plays and sounds: two seconds of silence rest it, and the next
  // tone wakes it (that tone then anchors the stream anew, a latency after it comes).
  const kRestAfterMs = 2000;
  const speaker = {
    context: null,
    node: null,   // the speaker's output, for whoever wants to listen in
    send: null,
    muted: false,
    held: false,
    resting: true,
    sounding: false,
    restTimer: 0,
    unlocked: false,
    failure: '',

    async start() {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) {
        this.failure = 'This browser has no Web Audio: the lecture plays without sound.';
        return;
      }
      try {
        this.context = new Context({ sampleRate: 44100 });
      } catch (e) {
        this.context = new Context();
      }
      this.context.onstatechange = () => {
        if (this.context.state === 'running') this.unlocked = true;
        this.showState();
      };
      const gain = this.context.createGain();
      gain.connect(this.context.destination);
      this.gain = gain;
      if (this.context.audioWorklet) {
        const url = URL.createObjectURL(new Blob([kWorklet], { type: 'text/javascript' }));
        await this.context.audioWorklet.addModule(url);
        URL.revokeObjectURL(url);
        this.node = new AudioWorkletNode(this.context, 'quintor-speaker',
                                         { numberOfInputs: 0, outputChannelCount: [1] });
        this.send = (timeUs, hz) => this.node.port.postMessage([timeUs, hz]);
      } else {
        // Without worklets (a page served over plain HTTP from another machine) the
        // page's own thread renders the same stream.
        const stream = new SpeakerStream(this.context.sampleRate);
        this.node = this.context.createScriptProcessor(2048, 0, 1);
        this.node.onaudioprocess = (event) => stream.render(event.outputBuffer.getChannelData(0));
        this.send = (timeUs, hz) => stream.tone(timeUs, hz);
      }
      this.node.connect(gain);
      this.update();
    },

    tone(timeUs, hz) {
      if (!this.send) return;
      this.send(timeUs, hz);
      const wasSounding = this.sounding;
      this.sounding = hz !== 0;
      if (this.sounding) {
        clearTimeout(this.restTimer);
        if (this.resting) {
          this.resting = false;
          this.update();
        }
      } else if (wasSounding) {
        this.restTimer = setTimeout(() => {
          this.resting = true;
          this.update();
        }, kRestAfterMs);
      }
    },

    // A paused run's sound stands still with its clock.
    hold(held) {
      this.held = held;
      this.update();
    },

    update() {
      if (!this.context) return;
      if (this.held || this.resting) this.context.suspend();
      else this.context.resume();
    },

    // The viewer did something: the browser lets the page sound from now on.
    wake() {
      if (!this.context || this.unlocked) return;
      this.context.resume().then(() => this.update());
    },

    toggleMute() {
      this.muted = !this.muted;
      if (this.gain) this.gain.gain.value = this.muted ? 0 : 1;
      this.showState();
    },

    showState() {
      soundButton.textContent = this.failure ? 'No sound'
                                : this.muted ? 'Sound off'
                                : this.unlocked ? 'Sound on' : 'Sound (press a key)';
      soundButton.setAttribute('aria-pressed', String(!this.muted && !this.failure));
      soundButton.title = this.failure || 'Sound on or off';
    },
  };

  // --- the viewer ---

  function withText(text, use) {
    const bytes = program.lengthBytesUTF8(text) + 1;
    const address = program._malloc(bytes);
    program.stringToUTF8(text, address, bytes);
    try {
      return use(address);
    } finally {
      program._free(address);
    }
  }

  // Once the run is over, a chapter opens the page at its scene.
  function move(command, scene) {
    if (runOver && command === Command.goToScene) location.assign('?start=scene:' + scene);
    else if (runOver && command === Command.restart) location.assign(location.pathname);
    else if (program) program._quintor_command(command, scene || 0);
  }

  function requestPause(pause) {
    if (program) program._quintor_pause(pause ? 1 : 0);
  }

  // The page's own keys first, then the PC's; keys typed into the page's controls are
  // theirs.
  function keyDown(event) {
    speaker.wake();
    if (event.ctrlKey || event.metaKey) return;
    const target = event.target;
    if (target instanceof HTMLSelectElement) return;
    if (target instanceof HTMLButtonElement && (event.key === 'Enter' || event.key === ' ')) return;
    const viewer = viewerKey(event);
    if (viewer) {
      event.preventDefault();
      viewer();
      return;
    }
    if (program && withText(event.key, (key) => withText(event.code, (code) =>
          program._quintor_key_down(key, code))))
      event.preventDefault();
  }

  function viewerKey(event) {
    const first = !event.repeat;
    if (event.key === 'F11' || (event.altKey && event.key === 'Enter'))
      return () => first && toggleFullscreen();
    if (event.code === 'KeyP' || event.key === 'Pause')
      return () => first && requestPause(!pausedNow);
    if (event.key === 'PageDown') return () => move(Command.nextScene);
    if (event.key === 'PageUp') return () => first && move(Command.previousScene);
    if (event.key === 'Home') return () => first && move(Command.restart);
    return null;
  }

  // A hidden tab holds the lecture's clock rather than have it race to catch up.
  function visibilityChanged() {
    if (document.hidden && !pausedNow) {
      pausedByHiding = true;
      requestPause(true);
    } else if (!document.hidden && pausedByHiding) {
      pausedByHiding = false;
      requestPause(false);
    }
  }

  function fault(text) {
    notice.hidden = false;
    notice.className = 'fault';
    notice.textContent = text;
  }

  // --- start ---

  window.quintorPage = {
    showPicture, chapter, scene, paused, goingAhead, runEnded, waitFactor,
    captionShown(russian, english) {
      caption = { ru: russian, en: english };
      showCaption();
    },
    captionHidden() {
      caption = null;
      showCaption();
    },
    tone: (timeUs, hz) => speaker.tone(timeUs, hz),
    speaker,
    get sceneNow() { return sceneNow; },
  };

  fitScreen();
  window.addEventListener('resize', fitScreen);
  document.addEventListener('fullscreenchange', fitScreen);
  document.addEventListener('keydown', keyDown);
  document.addEventListener('pointerdown', () => speaker.wake());
  document.addEventListener('visibilitychange', visibilityChanged);
  pauseButton.addEventListener('click', () => {
    pauseButton.blur();
    requestPause(!pausedNow);
  });
  soundButton.addEventListener('click', () => {
    soundButton.blur();
    speaker.wake();
    speaker.toggleMute();
  });
  $('previous').addEventListener('click', (event) => {
    event.currentTarget.blur();
    move(Command.previousScene);
  });
  $('next').addEventListener('click', (event) => {
    event.currentTarget.blur();
    move(Command.nextScene);
  });
  $('fullscreen').addEventListener('click', (event) => {
    event.currentTarget.blur();
    toggleFullscreen();
  });
  if (!(navigator.language || '').startsWith('ru')) language.value = 'en';
  // On a narrow screen the subtitles would hide much of the picture.
  if (window.innerWidth < 600) place.value = 'under';
  language.addEventListener('change', showCaption);
  place.addEventListener('change', showCaption);

  if (typeof WebAssembly !== 'object') {
    fault('This browser cannot run WebAssembly, which the lecture is made of: ' +
          'any current web browser can show it.');
    return;
  }
  speaker.start().catch((e) => {
    speaker.failure = 'The sound could not be started (' + e + '): the lecture plays without it.';
  }).finally(() => {
    speaker.showState();
    if (!speaker.failure) return;
    message.hidden = false;
    message.className = 'fault';
    message.textContent = speaker.failure;
  });

  window.Module = {
    arguments: [location.search],
    page: window.quintorPage,
    onRuntimeInitialized() {
      program = window.Module;
      for (const button of document.querySelectorAll('#controls button')) button.disabled = false;
    },
    onAbort(what) {
      fault('The lecture stopped: ' + what);
    },
  };
  const script = document.createElement('script');
  script.src = 'quintor.js';
  script.onerror = () => fault('quintor.js could not be loaded beside this page.');
  document.body.append(script);
})();
