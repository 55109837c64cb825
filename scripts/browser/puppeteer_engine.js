// Debian's chromium (over the DevTools protocol) and firefox-esr (over
// WebDriver BiDi), headless, driven by puppeteer-core; every page in a
// browser context of its own.
'use strict';
const puppeteer = require('puppeteer-core');

const LAUNCH = {
  chromium: {
    browser: 'chrome',
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    // As root, and without the background connections that a closed network refuses.
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--no-first-run'],
  },
  firefox: { browser: 'firefox', executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr' },
};

async function launch(name, Page) {
  const browser = await puppeteer.launch({ ...LAUNCH[name], headless: true });
  const version = await browser.version();

  class PuppeteerPage extends Page {
    constructor(page, context) {
      super();
      this.page = page;
      this.context = context;
    }

    evaluate(fn, arg) {
      return this.page.evaluate(fn, arg);
    }

    // Every element that `target` names: a CSS selector, or {role, name} as
    // the engine's accessibility tree has them.
    elements(target) {
      return this.page.$$(typeof target === 'string' ? target
        : `::-p-aria([name="${target.name}"][role="${target.role}"])`);
    }

    clickAt(x, y) {
      return this.page.mouse.click(x, y);
    }

    async tap(target) {
      const [element] = await this.elements(target);
      await element.tap();
    }

    async pressKey(modifiers, key) {
      for (const modifier of modifiers) await this.page.keyboard.down(modifier);
      await this.page.keyboard.press(key);
      for (const modifier of modifiers.reverse()) await this.page.keyboard.up(modifier);
    }

    type(text) {
      return this.page.keyboard.type(text);
    }

    // The file `path` given to the file chooser `selector`, as the user
    // chooses one in the browser's dialog.
    async chooseFile(selector, path) {
      const [input] = await this.elements(selector);
      await input.uploadFile(path);
    }

    // Another tab brought to the front, then this one again.
    async leaveAndReturn() {
      const other = await this.context.newPage();
      await other.bringToFront();
      await this.page.bringToFront();
      await other.close();
    }


    screenshot(path) {
      return this.page.screenshot({ path });
    }

    // The page as the browser prints it, to a PDF file: its print style on
    // the paper size that the style asks for.
    pdf(path) {
      return this.page.pdf({ path, preferCSSPageSize: true });
    }

    close() {
      return this.context.close();
    }
  }

  return {
    version,
    async open({ locale, viewport, url }) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.emulateLocale(locale);
      await page.setViewport(viewport === 'phone'
        ? { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true }
        : viewport);
      await page.goto(url);
      return new PuppeteerPage(page, context);
    },
    close: () => browser.close(),
  };
}

module.exports = { launch };
