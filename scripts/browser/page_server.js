// A web server on the loopback that serves the calculator's page at any path,
// as an intranet server would, and records every request it is asked. A page
// may be served with a preamble: a script of the tests placed before the
// page's own head, so that it runs before the page's scripts and outside the
// page's policy (which applies only after its own meta element).
'use strict';
const fs = require('node:fs');
const http = require('node:http');

// Collects what escapes the page's scripts, for the tests to read as
// `window.pageErrors`.
const ERRORS_PREAMBLE = `
window.pageErrors = [];
addEventListener('error', (event) => pageErrors.push(event.message));
addEventListener('unhandledrejection', (event) => pageErrors.push(
  String(event.reason instanceof Error ? event.reason.message : event.reason)));`;

class PageServer {
  constructor(file) {
    this.page = fs.readFileSync(file, 'utf8');
    this.asked = [];
    this.preambles = new Map();
    this.server = http.createServer((request, response) => this.answer(request, response));
  }

  async start() {
    await new Promise((resolve) => this.server.listen(0, '127.0.0.1', resolve));
    this.origin = `http://127.0.0.1:${this.server.address().port}`;
  }

  // The page's address at `path`; with `before`, a function to run before the
  // page's scripts there, after the preamble that collects its errors.
  url(path, before) {
    const preamble = before ? `${ERRORS_PREAMBLE}\n(${before})();` : ERRORS_PREAMBLE;
    this.preambles.set(path, preamble);
    return this.origin + path;
  }

  answer(request, response) {
    this.asked.push(request.url);
    const preamble = this.preambles.get(request.url);
    response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
    response.end(preamble === undefined ? this.page
      : this.page.replace('<head>', () => `<head>\n<script>${preamble}</script>`));
  }

  close() {
    this.server.closeAllConnections();
    return new Promise((resolve) => this.server.close(resolve));
  }
}

module.exports = { PageServer };
