// The calculator's page in each browser engine its users have, driven the way
// a user drives it (real keys, pointer and touch input, the engine's own
// accessibility names): what the page tests and the page benchmark share.
// Chromium and Firefox through puppeteer-core (the DevTools protocol and
// WebDriver BiDi), WebKit through WebKitGTK's WebDriver; every engine is
// Debian's own.
'use strict';
const fs = require('node:fs');
const { PageServer } = require('./page_server.js');

const ENGINES = ['chromium', 'firefox', 'webkit'];

// The page under test: ZHONGBIAOFEI_PAGE, as tests/run-web.sh sets it.
const pageFile = process.env.ZHONGBIAOFEI_PAGE || 'zhongbiaofei.html';

// What every engine's page offers on top of its driver's few primitives
// (evaluate, elements, clickAt, tap, pressKey, type, chooseFile,
// leaveAndReturn, screenshot, close; navigate, back and refresh where the
// driver has its own).
class Page {
  // A click of the pointer at `offset` from the element's top left corner
  // (its centre without one), once it is scrolled into view, on whatever lies
  // there: a point of the viewport, as a modal box makes the form inert.
  async click(target, offset) {
    const [element] = await this.elements(target);
    const box = await this.evaluate((element) => {
      element.scrollIntoView({ block: 'nearest', inline: 'nearest' });
      const { left, top, width, height } = element.getBoundingClientRect();
      return { left, top, width, height };
    }, element);
    const { x, y } = offset || { x: box.width / 2, y: box.height / 2 };
    await this.clickAt(box.left + x, box.top + y);
  }

  // A key as the tests name it ("Shift+Tab", "Control+a", "Space"): the last
  // key pressed with the others, the modifiers, held.
  press(keys) {
    const names = keys.split('+');
    return this.pressKey(names.slice(0, -1), names[names.length - 1]);
  }

  // The text of an input.
  value(selector) {
    return this.evaluate((selector) => document.querySelector(selector).value, selector);
  }

  title() {
    return this.evaluate(() => document.title);
  }

  focus(selector) {
    return this.evaluate((selector) => document.querySelector(selector).focus(), selector);
  }

  // The text of an edit box replaced by `text`, typed as keys.
  async fill(selector, text) {
    await this.evaluate((selector) => {
      const edit = document.querySelector(selector);
      edit.focus();
      edit.select();
    }, selector);
    if (text === '') await this.press('Delete');
    else await this.type(text);
  }

  // Waits until `predicate` (run in the page) holds; fails after 10 seconds.
  // A page that is being replaced answers nothing meanwhile.
  async waitFor(predicate, arg) {
    for (const end = Date.now() + 10000; Date.now() < end;) {
      if (await this.evaluate(predicate, arg).catch(() => false)) return;
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
    throw new Error(`waited in vain for ${predicate}`);
  }

  // Another page opened in this tab, then the step back to this one, as the
  // browser's back button takes it.
  async goBackAfter(url) {
    await this.navigate(url);
    await this.waitFor((url) => location.href === url, url);
    await this.back();
    await this.waitFor(() => document.getElementById('client') !== null
                             && document.readyState === 'complete');
  }

  // The page loaded again, as the browser's reload does, and its module ready.
  async reload() {
    await this.evaluate(() => { window.reloading = true; });
    await this.refresh();
    await this.waitFor(() => window.reloading === undefined && document.readyState === 'complete');
    await this.waitUntilReady();
  }

  // Navigation by a script of the page's own, for a driver that has nothing
  // better; each may return before the navigation has begun.
  navigate(url) {
    return this.evaluate((url) => setTimeout(() => { location.href = url; }), url);
  }

  back() {
    return this.evaluate(() => setTimeout(() => history.back()));
  }

  refresh() {
    return this.evaluate(() => setTimeout(() => location.reload()));
  }

  waitUntilReady() {
    return this.waitFor(() => performance.getEntriesByName('form-ready').length > 0);
  }

  async count(target) {
    return (await this.elements(target)).length;
  }

  // What escaped the page's scripts since it was opened; null for a page
  // opened from its file, which has no preamble to collect them.
  errors() {
    return this.evaluate(() => window.pageErrors || null);
  }
}

// One engine: its name and version, and `open(options)` for a fresh page.
// Pages come from a loopback server (`server.asked` holds what it was asked)
// unless a `url` is given.
async function launchEngine(name) {
  const server = new PageServer(pageFile);
  await server.start();
  let browser;
  try {
    const backend = name === 'webkit' ? require('./webdriver_engine.js')
                                      : require('./puppeteer_engine.js');
    browser = await backend.launch(name, Page);
  } catch (error) {
    // An open server would keep the test run from ever ending.
    await server.close();
    throw error;
  }
  let opened = 0;
  return {
    name,
    version: browser.version,
    server,
    // A page with `locale`, at `viewport` ({width, height} in CSS pixels, or
    // 'phone': 360 x 640 with touch), with `before` run before its scripts;
    // waits for its fee module unless `ready` is false.
    async open({ locale = 'zh-CN', viewport = { width: 480, height: 440 }, before, url,
                 ready = true } = {}) {
      opened += 1;
      const page = await browser.open({
        locale, viewport, url: url || server.url(`/${opened}/zhongbiaofei.html`, before),
      });
      if (ready) await page.waitUntilReady().catch(async (error) => {
        await page.close();
        throw error;
      });
      return page;
    },
    async close() {
      try {
        await browser.close();
      } finally {
        await server.close();
      }
    },
  };
}

// axe-core's script, for a page to run its accessibility check.
function axeSource() {
  return fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
}

module.exports = { ENGINES, axeSource, launchEngine, pageFile };
