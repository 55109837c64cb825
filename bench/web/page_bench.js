// The calculator's page in each browser engine (chromium, firefox, WebKit):
// the time from opening the file to a usable form (the fee module ready), the
// time from the key that presses "开始计算" to the first frame with the fee,
// and the file's size, raw and gzipped.
// usage: ZHONGBIAOFEI_PAGE=page.html node bench/web/page_bench.js [ROUNDS] [ENGINE...]
'use strict';
const fs = require('node:fs');
const zlib = require('node:zlib');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { ENGINES, launchEngine, pageFile } = require(
  path.join(__dirname, '..', '..', 'scripts', 'browser', 'engines.js'));

const rounds = Number(process.argv[2] || 21);
const engines = process.argv.length > 3 ? process.argv.slice(3) : ENGINES;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const range = (values) => `${Math.min(...values).toFixed(1)}-${Math.max(...values).toFixed(1)}`;

// One press of Enter on "开始计算" after typing a price: the time from the key,
// and from the click it makes, to the first frame that has the fee in the box
// (the driver may deliver the key's click some milliseconds after its keydown).
async function timeOneCalculation(page, price) {
  await page.evaluate((price) => {
    const button = document.getElementById('BtJisuan');
    const feeBox = document.getElementById('EdFuwufei');
    document.getElementById('EdZhongbiaojia').value = price;
    const before = feeBox.value;
    button.focus();
    window.benchTime = new Promise((resolve) => {
      button.addEventListener('keydown', (event) => {
        const pressed = event.timeStamp;
        let clicked = null;
        document.addEventListener('click', () => { clicked = performance.now(); },
                                  { capture: true, once: true });
        const frame = () => {
          if (feeBox.value === before) requestAnimationFrame(frame);
          else resolve({ clicked: performance.now() - clicked, pressed: performance.now() - pressed });
        };
        requestAnimationFrame(frame);
      }, { once: true });
    });
  }, price);
  await page.press('Enter');
  return page.evaluate(() => window.benchTime);
}

async function measure(name) {
  const engine = await launchEngine(name);
  const loads = [];
  const shown = [];
  const clicked = [];
  try {
    for (let round = 0; round < rounds; ++round) {
      const page = await engine.open({ url: pathToFileURL(pageFile).href });
      try {
        loads.push(await page.evaluate(
          () => performance.getEntriesByName('form-ready')[0].startTime));
        for (const price of ['500', '1234.5', '3e7', '0.001', '99999']) {
          const time = await timeOneCalculation(page, price);
          shown.push(time.pressed);
          clicked.push(time.clicked);
        }
      } finally {
        await page.close();
      }
    }
  } finally {
    await engine.close();
  }
  console.log(`${name} (${engine.version}):`);
  console.log(`  load from file:// to a usable form: median ${median(loads).toFixed(1)} ms ` +
              `(${range(loads)}) over ${rounds} loads (goal 300 ms, must 600 ms)`);
  console.log(`  Enter on 开始计算 to the first frame with the fee: median ${
    median(shown).toFixed(1)} ms (${range(shown)}) over ${shown.length} calculations ` +
              '(goal 16 ms)');
  console.log(`  its click to that frame: median ${median(clicked).toFixed(1)} ms ` +
              `(${range(clicked)})`);
}

async function main() {
  const bytes = fs.readFileSync(pageFile);
  console.log(`file: ${(bytes.length / 1000).toFixed(1)} KB, gzip -9 ${
    (zlib.gzipSync(bytes, { level: 9 }).length / 1000).toFixed(1)} KB ` +
              '(goal 250 KB, must 350 KB)');
  for (const name of engines) await measure(name);
}

main().catch((error) => { console.error(error); process.exit(1); });
