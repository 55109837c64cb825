// Debian's chromium driven by playwright-core, and the calculator's page in
// it: what the page tests and the page benchmark share.
'use strict';
const { chromium } = require('playwright-core');
const fs = require('node:fs');
const { pathToFileURL } = require('node:url');

// The page under test: ZHONGBIAOFEI_PAGE, as tests/run-web.sh sets it.
const pageUrl = pathToFileURL(process.env.ZHONGBIAOFEI_PAGE || 'zhongbiaofei.html').href;

// Chromium headless as root, and without the background connections it would
// make (and that a closed network refuses).
function launchBrowser() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--no-first-run'],
  });
}

// The page opened in a fresh context with the given locale, from its file
// or from `url`, once its fee module is ready (unless `ready` is false);
// `requests` collects the address of every request made; `before` runs in
// the page before its own scripts.
async function openPage(browser, { locale = 'zh-CN', requests = [], ready = true, before,
                                   url = pageUrl } = {}) {
  const context = await browser.newContext({ locale, viewport: { width: 480, height: 440 } });
  if (before) await context.addInitScript(before);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('request', (request) => requests.push(request.url()));
  await page.goto(url);
  if (ready)
    await page.waitForFunction(() => performance.getEntriesByName('form-ready').length > 0);
  page.errors = errors;
  return page;
}

// axe-core's script, for a page to run its accessibility check.
function axeSource() {
  return fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
}

module.exports = { axeSource, launchBrowser, openPage, pageUrl };
