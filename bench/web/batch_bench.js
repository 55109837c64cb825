// 批量计算 in the page on a sheet of lots, in each browser engine given: the
// time from the file chosen to the notice of its answer, against
// zhongbiaofei-calc --csv on the same sheet, in turn ROUNDS times; the medians
// and their ratio (goal: at most 4).
// usage: ZHONGBIAOFEI_PAGE=page.html ZHONGBIAOFEI_CALC=zhongbiaofei-calc \
//        node bench/web/batch_bench.js SHEET [ROUNDS] [ENGINE...]
'use strict';
const { spawnSync } = require('node:child_process');
const path = require('node:path');
const { ENGINES, launchEngine } = require(
  path.join(__dirname, '..', '..', 'scripts', 'browser', 'engines.js'));

const sheet = path.resolve(process.argv[2]);
const rounds = Number(process.argv[3] || 5);
const engines = process.argv.length > 4 ? process.argv.slice(4) : ENGINES;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Downloads kept in the page rather than saved, as the page's tests keep them.
function keepDownloads() {
  HTMLAnchorElement.prototype.click = function click() {};
}

async function timeInPage(page) {
  await page.evaluate(() => {
    location.hash = '#batch';
    const input = document.getElementById('batch-file');
    window.batchTime = new Promise((resolve) => {
      input.addEventListener('change', () => {
        const start = performance.now();
        new MutationObserver((_, observer) => {
          if (document.querySelector('dialog[open]')) {
            observer.disconnect();
            resolve(performance.now() - start);
          }
        }).observe(document.body, { attributes: true, subtree: true, attributeFilter: ['open'] });
      }, { capture: true, once: true });
    });
  });
  await page.chooseFile('#batch-file', sheet);
  return page.evaluate(() => window.batchTime);
}

// (Its status is 1 where lots have a message, as the benchmark's sheet has.)
function timeCommandLine() {
  const start = process.hrtime.bigint();
  const run = spawnSync(process.env.ZHONGBIAOFEI_CALC, ['--csv', sheet], { stdio: 'ignore' });
  if (run.status !== 0 && run.status !== 1) throw new Error(`zhongbiaofei-calc: status ${run.status}`);
  return Number(process.hrtime.bigint() - start) / 1e6;
}

(async () => {
  for (const name of engines) {
    const engine = await launchEngine(name);
    const inPage = [], commandLine = [];
    try {
      for (let round = 0; round < rounds; ++round) {
        const page = await engine.open({ before: keepDownloads });
        try {
          inPage.push(await timeInPage(page));
        } finally {
          await page.close();
        }
        commandLine.push(timeCommandLine());
      }
    } finally {
      await engine.close();
    }
    const page = median(inPage), cli = median(commandLine);
    console.log(`${name} ${engine.version}: page ${(page / 1000).toFixed(2)} s, command line `
                + `${(cli / 1000).toFixed(2)} s, ratio ${(page / cli).toFixed(2)} (goal: at most 4)`);
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
