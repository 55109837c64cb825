// WebKit: WebKitGTK's MiniBrowser, driven by Debian's WebKitWebDriver (classic
// WebDriver) through selenium-webdriver, on the X display in DISPLAY. The
// browser's language comes from its environment, so each locale has a driver
// of its own (started at its first page); every page is a session of its own.
'use strict';
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const net = require('node:net');
const { Builder, By, Key } = require('selenium-webdriver');

const MINIBROWSER = process.env.MINIBROWSER
  || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// Keys as the tests name them, in WebDriver's codes; other names are characters.
const KEYS = {
  Enter: Key.ENTER, Tab: Key.TAB, Escape: Key.ESCAPE, Space: Key.SPACE,
  Backspace: Key.BACK_SPACE, Delete: Key.DELETE, ArrowLeft: Key.ARROW_LEFT,
  ArrowRight: Key.ARROW_RIGHT, ArrowUp: Key.ARROW_UP, ArrowDown: Key.ARROW_DOWN,
  Shift: Key.SHIFT, Control: Key.CONTROL, Alt: Key.ALT,
};

// The elements that may have a role, by role: the engine's own role and
// name of each are then compared.
const CANDIDATES = {
  radio: 'input[type=radio]', textbox: 'input[type=text]', button: 'button',
  group: '[role=group], details',
};

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// WebKitWebDriver in `locale`, answering on a port of its own.
async function startDriver(locale) {
  if (!process.env.DISPLAY) throw new Error('WebKit needs an X display in DISPLAY');
  const port = await freePort();
  const posixLocale = `${locale.replace('-', '_')}.UTF-8`;
  // The driver's output and how it ends go to ZHONGBIAOFEI_DRIVER_LOG, when
  // it names a file: a run that ends without a word can then be told.
  const logPath = process.env.ZHONGBIAOFEI_DRIVER_LOG;
  const log = logPath ? fs.openSync(logPath, 'a') : 'ignore';
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], {
    env: { ...process.env, LANG: posixLocale, LC_ALL: posixLocale, LANGUAGE: posixLocale },
    stdio: ['ignore', log, log],
  });
  if (logPath) {
    fs.appendFileSync(logPath, `WebKitWebDriver ${posixLocale} started, pid ${driver.pid}, port ${port}\n`);
    driver.on('exit', (code, signal) => fs.appendFileSync(
      logPath, `WebKitWebDriver ${posixLocale} exited: ${signal ? `signal ${signal}` : `status ${code}`}\n`));
  }
  const url = `http://127.0.0.1:${port}`;
  for (const end = Date.now() + 30000; ;) {
    const ready = await fetch(`${url}/status`).then((r) => r.ok, () => false);
    if (ready) break;
    if (Date.now() > end || driver.exitCode !== null) throw new Error('WebKitWebDriver did not start');
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  return { url, stop: () => driver.kill() };
}

async function launch(name, Page) {
  const drivers = new Map();

  class WebDriverPage extends Page {
    constructor(session) {
      super();
      this.session = session;
    }

    evaluate(fn, arg) {
      return this.session.executeScript(
        typeof fn === 'string' ? fn : `return (${fn}).apply(null, arguments)`, arg);
    }

    async elements(target) {
      if (typeof target === 'string') return this.session.findElements(By.css(target));
      const found = [];
      const candidates = CANDIDATES[target.role] || `[role=${target.role}]`;
      for (const element of await this.session.findElements(By.css(candidates))) {
        // An element out of the accessibility tree (hidden) has no role to compare.
        const role = await element.getAriaRole().catch(() => null);
        if (role === target.role && await element.getAccessibleName() === target.name)
          found.push(element);
      }
      return found;
    }

    // (WebDriver refuses an element that a modal box makes inert as the
    // origin of a move: the click goes to a point of the viewport.)
    clickAt(x, y) {
      return this.session.actions().move({ origin: 'viewport', x: Math.floor(x), y: Math.floor(y) })
        .click().perform();
    }

    tap() {
      throw new Error('WebKitWebDriver offers no touch input');
    }

    async pressKey(modifierNames, key) {
      const modifiers = modifierNames.map((name) => KEYS[name]);
      let actions = this.session.actions();
      for (const modifier of modifiers) actions = actions.keyDown(modifier);
      actions = actions.sendKeys(KEYS[key] || key);
      for (const modifier of modifiers.reverse()) actions = actions.keyUp(modifier);
      await actions.perform();
    }

    type(text) {
      return this.session.actions().sendKeys(text).perform();
    }

    // The file `path` given to the file chooser `selector`, as the user
    // chooses one in the browser's dialog.
    async chooseFile(selector, path) {
      const [input] = await this.elements(selector);
      await input.sendKeys(path);
    }

    // Another tab opened and made current, then this one again (the other
    // stays open until the session ends: closing it leaves no tab current).
    async leaveAndReturn() {
      const self = await this.session.getWindowHandle();
      await this.session.switchTo().newWindow('tab');
      await this.session.switchTo().window(self);
    }

    // Navigation by WebDriver's own commands, which wait for the page: a script
    // that navigates the page it runs in sometimes never answers in
    // WebKitWebDriver, and the session then hangs (seen in 2 of 26 runs).
    navigate(url) {
      return this.session.get(url);
    }

    back() {
      return this.session.navigate().back();
    }

    refresh() {
      return this.session.navigate().refresh();
    }

    async screenshot(path) {
      fs.writeFileSync(path, Buffer.from(await this.session.takeScreenshot(), 'base64'));
    }

    close() {
      return this.session.quit();
    }
  }

  async function startSession(locale) {
    if (!drivers.has(locale)) drivers.set(locale, await startDriver(locale));
    return new Builder().usingServer(drivers.get(locale).url).withCapabilities({
      browserName: 'MiniBrowser',
      'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] },
    }).build();
  }

  // The engine's version, as its first session reports it.
  const first = await startSession('zh-CN');
  const capabilities = await first.getCapabilities();
  await first.quit();

  return {
    version: `WebKitGTK ${capabilities.get('browserVersion')}`,
    async open({ locale, viewport, url }) {
      if (viewport === 'phone') throw new Error('WebKitWebDriver has no device emulation');
      // The window keeps the size MiniBrowser gives it (larger than the
      // others' viewport): resized through WebDriver on an X server with no
      // window manager, it loses the keyboard focus for good.
      // The driver holds one session at a time: one that fails here ends.
      const session = await startSession(locale);
      try {
        await session.get(url);
      } catch (error) {
        await session.quit();
        throw error;
      }
      return new WebDriverPage(session);
    },
    async close() {
      for (const driver of drivers.values()) driver.stop();
    },
  };
}

module.exports = { launch };
