// The calculator's page in one browser engine (ZHONGBIAOFEI_ENGINE: chromium,
// firefox or webkit): the scenarios that every front end answers, the form's
// start state, its handlers, its keyboard rules and focus, the notice box and
// the error report, that nothing leaves the page, its accessibility, and the
// page on a phone.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { execFileSync } = require('node:child_process');
const { axeSource: readAxeSource, launchEngine, pageFile } =
  require('../../scripts/browser/engines.js');

const engineName = process.env.ZHONGBIAOFEI_ENGINE || 'chromium';
let engine;
before(async () => {
  engine = await launchEngine(engineName);
  console.log(`# ${engineName}: ${engine.version}`);
});
// (No engine when its launch failed: that failure is the run's.)
after(async () => { if (engine) await engine.close(); });

// A fresh page for each test, closed afterwards.
async function withPage(options, body) {
  const page = await engine.open(options);
  try {
    await body(page);
    const errors = await page.errors();
    if (errors !== null) assert.deepEqual(errors, [], 'errors in the page');
  } finally {
    await page.close();
  }
}

// A radio item, found by its role and accessible name as the engine computes them.
const radio = (name) => ({ role: 'radio', name });

// What the form shows: each edit's text and states, each label's text and
// whether it is greyed, each group's selected item, the focus and, for an
// edit, what of its text is selected.
function formState(page) {
  return page.evaluate(() => {
    const state = {};
    for (const edit of document.querySelectorAll('#client input[type=text]'))
      state[edit.id] = { text: edit.value, enabled: !edit.disabled, readOnly: edit.readOnly };
    for (const label of document.querySelectorAll('#client .label'))
      state[label.id] = { text: label.textContent, enabled: !label.classList.contains('disabled') };
    for (const group of document.querySelectorAll('[role=radiogroup]'))
      state[group.id] = group.querySelector('input:checked').parentElement.textContent;
    const focused = document.activeElement;
    state.focus = focused.type === 'radio' ? focused.parentElement.textContent : focused.id;
    state.selected = focused.type === 'text'
      ? focused.value.slice(focused.selectionStart, focused.selectionEnd) : null;
    return state;
  });
}

const boxOpen = (page) => page.count('dialog[open]');

// Closes the open box by `action` and waits until the page has handled its
// closing: the box's close event comes in a task of its own after the box is
// gone, and only then is the focus given back and does the calculation that
// showed the box go on.
async function closeBox(page, action) {
  await page.evaluate(() => {
    const box = document.querySelector('dialog[open]');
    window.boxHandled = new Promise((resolve, reject) => {
      box.addEventListener('close', () => setTimeout(resolve), { once: true });
      // A box that stays open fails, well within the drivers' 30-second limits.
      setTimeout(() => reject(new Error('the box did not close')), 10000);
    });
  });
  await action();
  await page.evaluate(() => window.boxHandled);
  assert.equal(await boxOpen(page), 0);
}

async function boxSeen(page) {
  await page.waitFor(() => document.querySelector('dialog[open]') !== null);
  return page.evaluate(() => {
    const box = document.querySelector('dialog[open]');
    return {
      id: box.id,
      caption: box.querySelector('.caption span').textContent,
      text: box.querySelector('.message').textContent,
      buttons: [...box.querySelectorAll('button')].filter((b) => b.tabIndex >= 0)
        .map((b) => b.textContent),
      icon: box.querySelectorAll('.stop').length,
    };
  });
}

function readScenarios() {
  const file = path.join(__dirname, '..', 'scenarios.tsv');
  const names = ['price', 'type', 'unit', 'currency', 'rate', 'discount', 'separator',
                 'message', 'fee'];
  return fs.readFileSync(file, 'utf8').split('\n').map((line, index) => [line, index + 1])
    .filter(([line]) => line !== '' && !line.startsWith('#'))
    .map(([line, number]) => {
      const cells = line.split('\t');
      return Object.fromEntries([...names.map((name, i) => [name, cells[i] || '']),
                                 ['line', number]]);
    });
}

// Chooses and types what a scenario does, as a user would; presses nothing.
async function enterScenario(page, s) {
  await page.click(radio(s.type));
  await page.click(radio(s.unit));
  await page.click(radio(s.currency));
  if (s.rate) await page.fill('#EdHuilv', s.rate);
  if (s.discount) {
    await page.click(radio('优惠'));
    await page.fill('#EdDiscount', s.discount);
  }
  await page.fill('#EdZhongbiaojia', s.price);
}

test('every scenario of the table, as the desktop programs answer it', async () => {
  const scenarios = readScenarios();
  assert.ok(scenarios.length > 10);
  for (const s of scenarios) {
    // The browser's locale gives the decimal separator: "," in German.
    const locale = s.separator === ',' ? 'de-DE' : 'zh-CN';
    await withPage({ locale }, async (page) => {
      const where = `scenarios.tsv line ${s.line}`;
      await enterScenario(page, s);
      await page.click('#BtJisuan');
      if (s.message) {
        const box = await boxSeen(page);
        assert.equal(box.text, s.message, where);
        assert.equal(box.caption, '中标服务费计算', where);
        assert.equal(box.id, s.message === 'Floating point overflow.' ? 'report' : 'notice', where);
        await closeBox(page, () => page.press('Enter'));
      }
      assert.equal(await page.value('#EdFuwufei'), s.fee || '0', where);
    });
  }
});

test('a locale whose decimal separator is not one byte reads and writes "."', async () => {
  // Arabic (Egypt) writes 1٫5: the separator U+066B is two bytes in UTF-8.
  await withPage({ locale: 'ar-EG' }, async (page) => {
    assert.equal(await page.evaluate(() => (1.5).toLocaleString()), '١٫٥');
    await page.type('1234.5');
    await page.click('#BtJisuan');
    assert.equal(await page.value('#EdFuwufei'), '11.0725');
  });
});

test('the tab: the application\'s title and icon; the window keeps its caption', async () => {
  await withPage({}, async (page) => {
    assert.equal(await page.title(), '中标服务费计算');
    const icon = await page.evaluate(() => [...document.querySelectorAll('link[rel=icon]')]
      .map((link) => link.href));
    const png = fs.readFileSync(path.join(__dirname, '..', '..', 'common', 'icons',
                                          'zhongbiaofei-48.png'));
    assert.deepEqual(icon, [`data:image/png;base64,${png.toString('base64')}`]);
    // The icon is drawn: the policy admits it.
    assert.deepEqual(await page.evaluate((href) => new Promise((resolve) => {
      const image = new Image();
      image.onload = () => resolve([image.naturalWidth, image.naturalHeight]);
      image.onerror = () => resolve('refused');
      image.src = href;
    }), icon[0]), [48, 48]);
    assert.equal(await page.evaluate(() => document.querySelector('.window .caption').textContent),
                 '中标服务费计算程序');
  });
});

test('the start state: the defaults, greyed inputs, the focus in the price box', async () => {
  await withPage({}, async (page) => {
    assert.deepEqual(await formState(page), {
      EdZhongbiaojia: { text: '0', enabled: true, readOnly: false },
      EdFuwufei: { text: '0', enabled: true, readOnly: true },
      EdHuilv: { text: '830.00', enabled: false, readOnly: true },
      EdDiscount: { text: '80', enabled: false, readOnly: false },
      Label1: { text: '汇率：每100外币兑换人民币', enabled: false },
      Label4: { text: '元', enabled: false },
      Label5: { text: '优惠折扣', enabled: false },
      Label6: { text: '%', enabled: false },
      Label3: { text: '应收服务费', enabled: true },
      Label2: { text: '中  标  价', enabled: true },
      RadioGroup1: '万元', RdService: '货物招标', RdHuobi: '人民币', RdYouhui: '不优惠',
      focus: 'EdZhongbiaojia', selected: '0',
    });
    // The first key typed replaces the "0".
    await page.type('500');
    assert.equal(await page.value('#EdZhongbiaojia'), '500');
    // A click on a label, a group's background or the caption takes no focus.
    for (const selector of ['#Label2', '#GroupBox1', '.window .caption'])
      await page.click(selector, { x: 2, y: 8 });
    assert.equal((await formState(page)).focus, 'EdZhongbiaojia');
  });
});

test('the controls stand where the form puts them', async () => {
  await withPage({}, async (page) => {
    const place = (selector) => page.evaluate((selector) => {
      const box = document.querySelector(selector).getBoundingClientRect();
      const client = document.getElementById('client').getBoundingClientRect();
      return [box.left - client.left, box.top - client.top, box.width, box.height];
    }, selector);
    assert.deepEqual(await place('#BtJisuan'), [12, 297, 113, 25]);
    assert.deepEqual(await place('#RdHuobi'), [11, 64, 280, 41]);
    // In the group box 金额 at 10, 141.
    assert.deepEqual(await place('#EdZhongbiaojia'), [10 + 69, 141 + 28, 121, 20]);
    assert.deepEqual(await place('#Label3'), [10 + 7, 141 + 70, 61, 13]);
    // Each radio item where the windows' rule puts it at 96 dots per inch,
    // where the form's 9-point face is 12 pixels high.
    const common = path.join(__dirname, '..', '..', 'common');
    const rule = JSON.parse(execFileSync('python3', [
      path.join(common, 'form_description.py'), '--radio-places',
      path.join(common, 'zhongbiaofei.ui'), '12'], { encoding: 'utf8' }));
    for (const [group, places] of Object.entries(rule)) {
      const items = await page.evaluate((group) => [...document.querySelectorAll(`#${group} > label`)]
        .map((label) => {
          const box = label.getBoundingClientRect();
          const groupBox = label.parentElement.getBoundingClientRect();
          return [box.left - groupBox.left, box.top - groupBox.top, box.width, box.height];
        }), group);
      assert.deepEqual(items, places, group);
    }
    // Made smaller than the controls by its grip, the window's client area
    // scrolls, and the controls keep their places in it.
    const scroll = await page.evaluate(() => {
      const frame = document.querySelector('.window');
      frame.style.width = '200px';
      frame.style.height = '150px';
      const client = document.getElementById('client');
      client.scrollTo(1000, 1000);
      return [client.scrollLeft, client.scrollTop];
    });
    assert.ok(scroll[0] > 0 && scroll[1] > 0, String(scroll));
    const [left, top] = await place('#BtQinlin');
    assert.deepEqual([left + scroll[0], top + scroll[1]], [188, 297]);
  });
});

test('currency and discount: presets, captions and enabling', async () => {
  await withPage({}, async (page) => {
    await page.click(radio('美元'));
    let state = await formState(page);
    assert.deepEqual([state.EdHuilv, state.Label1, state.Label4.enabled],
                     [{ text: '830.00', enabled: true, readOnly: false },
                      { text: '汇率：每100美元兑换人民币', enabled: true }, true]);
    // A typed rate survives a click on the selected currency ...
    await page.fill('#EdHuilv', '700');
    await page.click(radio('美元'));
    assert.equal(await page.value('#EdHuilv'), '700');
    // ... and not a change of currency.
    await page.click(radio('欧元'));
    state = await formState(page);
    assert.deepEqual([state.EdHuilv.text, state.Label1.text], ['960.00', '汇率：每100欧元兑换人民币']);
    await page.click(radio('美元'));
    assert.equal(await page.value('#EdHuilv'), '830.00');
    // 人民币 greys the line and keeps its texts.
    await page.click(radio('人民币'));
    state = await formState(page);
    assert.deepEqual([state.EdHuilv, state.Label1, state.Label4.enabled],
                     [{ text: '830.00', enabled: false, readOnly: true },
                      { text: '汇率：每100美元兑换人民币', enabled: false }, false]);

    await page.fill('#EdZhongbiaojia', '500');
    await page.click('#BtJisuan');
    await page.click(radio('优惠'));
    state = await formState(page);
    assert.deepEqual([state.Label5.enabled, state.EdDiscount, state.Label6.enabled],
                     [true, { text: '80', enabled: true, readOnly: false }, true]);
    await page.fill('#EdDiscount', '50');
    await page.click(radio('不优惠'));
    state = await formState(page);
    assert.deepEqual([state.Label5.enabled, state.EdDiscount, state.Label6.enabled],
                     [false, { text: '50', enabled: false, readOnly: false }, false]);
    // A change of options leaves the price and the fee as they were.
    assert.deepEqual([state.EdZhongbiaojia.text, state.EdFuwufei.text], ['500', '5.9']);
  });
});

test('a currency change shows its rate and caption at once, before the module has started', async () => {
  // The module's compilation held back until the test lets it go.
  const before = () => {
    const instantiate = WebAssembly.instantiate;
    WebAssembly.instantiate = (...args) => new Promise((resolve) => {
      window.startModule = () => resolve(instantiate(...args));
    });
  };
  await withPage({ before, ready: false }, async (page) => {
    await page.waitFor(() => typeof window.startModule === 'function');
    await page.click(radio('欧元'));
    const state = await formState(page);
    assert.deepEqual([state.EdHuilv, state.Label1], [
      { text: '960.00', enabled: true, readOnly: false },
      { text: '汇率：每100欧元兑换人民币', enabled: true }]);
    assert.equal(await page.evaluate(() => performance.getEntriesByName('form-ready').length), 0);
    await page.evaluate(() => window.startModule());
    await page.waitUntilReady();
    await page.fill('#EdZhongbiaojia', '100');
    await page.click('#BtJisuan');
    assert.equal(await page.value('#EdFuwufei'), '9.58');
  });
});

// Whether the enabled controls match the selected options, and the rate's
// caption the selected currency.
function optionsConsistent(state) {
  const foreign = state.RdHuobi !== '人民币';
  const discount = state.RdYouhui === '优惠';
  return [state.EdHuilv.enabled, state.Label1.enabled, state.Label4.enabled].every((e) => e === foreign)
    && (!foreign || state.Label1.text === `汇率：每100${state.RdHuobi}兑换人民币`)
    && [state.EdDiscount.enabled, state.Label5.enabled, state.Label6.enabled]
      .every((e) => e === discount);
}

test('a reload or a step back never shows an option with the wrong controls enabled', async () => {
  await withPage({}, async (page) => {
    for (const step of ['reload', 'back']) {
      await page.click(radio('欧元'));
      await page.click(radio('优惠'));
      if (step === 'reload') await page.reload();
      else await page.goBackAfter('about:blank');
      await page.waitUntilReady();
      const state = await formState(page);
      assert.ok(optionsConsistent(state), `${step}: ${JSON.stringify(state)}`);
      await page.click(radio('人民币'));
      await page.click(radio('不优惠'));
    }
  });
});

test('coming back to the page keeps the caret and the selection of the focused box', async () => {
  await withPage({}, async (page) => {
    await page.type('12345');
    await page.evaluate(() => {
      document.getElementById('EdZhongbiaojia').setSelectionRange(1, 3);
      window.timesLeft = 0;
      addEventListener('blur', () => { window.timesLeft += 1; });
    });
    await page.leaveAndReturn();
    await page.waitFor(() => document.hasFocus());
    assert.ok(await page.evaluate(() => window.timesLeft) > 0, 'the page was not left');
    const state = await formState(page);
    assert.deepEqual([state.focus, state.selected], ['EdZhongbiaojia', '23']);
    await page.type('9');
    assert.equal(await page.value('#EdZhongbiaojia'), '1945');
  });
});

test('清零 resets the price and the fee alone', async () => {
  await withPage({}, async (page) => {
    await page.click(radio('欧元'));
    await page.click(radio('优惠'));
    await page.fill('#EdZhongbiaojia', '100');
    await page.click('#BtJisuan');
    assert.equal(await page.value('#EdFuwufei'), '7.664');
    const before = await formState(page);
    await page.click('#BtQinlin');
    assert.deepEqual(await formState(page), {
      ...before, EdZhongbiaojia: { ...before.EdZhongbiaojia, text: '0' },
      EdFuwufei: { ...before.EdFuwufei, text: '0' }, focus: 'EdZhongbiaojia', selected: '0',
    });
  });
});

test('清零 leaves "0" selected even when the price box has the focus already', async () => {
  await withPage({}, async (page) => {
    await page.type('500');
    // Pressed as an assistive technology presses a button: the focus stays.
    await page.evaluate(() => document.getElementById('BtQinlin').click());
    const state = await formState(page);
    assert.deepEqual([state.EdZhongbiaojia.text, state.focus, state.selected],
                     ['0', 'EdZhongbiaojia', '0']);
  });
});

test('Tab goes along the tab stops in the form\'s order, skipping disabled ones, and out at its ends', async () => {
  await withPage({}, async (page) => {
    async function round(key, count) {
      const seen = [];
      for (let i = 0; i < count; ++i) {
        await page.press(key);
        const state = await formState(page);
        seen.push(state.focus);
        // An edit entered from the keyboard has its whole text selected.
        if (state.selected !== null)
          assert.equal(state.selected, state[state.focus].text, `${state.focus} selected`);
      }
      return seen;
    }
    const outsideTheForm = () => page.evaluate(
      () => !document.getElementById('client').contains(document.activeElement));
    assert.deepEqual(await round('Tab', 4), ['EdFuwufei', '货物招标', '人民币', '不优惠']);
    // From the last stop, Tab leaves the form for what follows it in the page,
    // and Shift+Tab comes back to that stop.
    assert.deepEqual(await round('Tab', 1), ['details-summary']);
    assert.deepEqual(await round('Shift+Tab', 1), ['不优惠']);
    await page.click(radio('美元'));
    await page.click(radio('优惠'));
    await page.focus('#details-summary');
    assert.deepEqual(await round('Shift+Tab', 10), [
      'EdDiscount', '优惠', 'EdHuilv', '美元', '货物招标', 'EdFuwufei', 'EdZhongbiaojia', '万元',
      'BtQinlin', 'BtJisuan']);
    // Shift+Tab from the first stop leaves the form: with nothing before it
    // in the page, for the browser (or, where the engine keeps the focus in
    // the page, as WebKit's MiniBrowser does, for the page's last stop).
    await page.press('Shift+Tab');
    assert.ok(await outsideTheForm(), 'Shift+Tab from 开始计算 stays in the form');
    // With nothing after the form, Tab from its last stop is the browser's:
    // the page does not hold it back.
    await page.evaluate(() => {
      document.getElementById('details').remove();
      document.getElementById('EdDiscount').focus();
      window.addEventListener('keydown', (event) => { window.tabHeld = event.defaultPrevented; });
    });
    await page.press('Tab');
    assert.equal(await page.evaluate(() => window.tabHeld), false, 'Tab held in the form');
    // Tab with Ctrl or Alt held moves nothing.
    await page.focus('#EdZhongbiaojia');
    await page.press('Alt+Tab');
    assert.equal((await formState(page)).focus, 'EdZhongbiaojia');
  });
});

test('arrow keys move through a group, wrapping, and select as a click does', async () => {
  await withPage({}, async (page) => {
    await page.evaluate(() => document.querySelector('#RdHuobi input:checked').focus());
    const seen = [];
    for (const key of ['ArrowRight', 'ArrowDown', 'ArrowRight', 'ArrowLeft', 'ArrowUp']) {
      await page.press(key);
      const state = await formState(page);
      seen.push([state.focus, state.RdHuobi, state.EdHuilv.text, state.EdHuilv.enabled]);
    }
    assert.deepEqual(seen, [
      ['美元', '美元', '830.00', true], ['欧元', '欧元', '960.00', true],
      ['人民币', '人民币', '960.00', false], ['欧元', '欧元', '960.00', true],
      ['美元', '美元', '830.00', true]]);
    // With Shift or Ctrl held, as alone (the windows' rule).
    await page.press('Shift+ArrowRight');
    assert.equal((await formState(page)).RdHuobi, '欧元');
    await page.press('Control+ArrowLeft');
    assert.equal((await formState(page)).RdHuobi, '美元');
  });
});

test('Enter and Space press the focused button only; Escape presses nothing', async () => {
  await withPage({}, async (page) => {
    await page.type('500');
    await page.press('Enter');
    await page.press('Escape');
    assert.equal(await page.value('#EdFuwufei'), '0');
    await page.focus('#BtJisuan');
    for (const key of ['Shift+Enter', 'Control+Enter', 'Escape']) await page.press(key);
    assert.equal(await page.value('#EdFuwufei'), '0');
    await page.press('Enter');
    assert.equal(await page.value('#EdFuwufei'), '5.9');
    await page.focus('#BtQinlin');
    await page.press('Space');
    assert.deepEqual((await formState(page)).EdFuwufei.text, '0');
  });
});

// The table of pastes that every window pastes too: the clipboard's text,
// the user's decimal separator, and what the box must then hold.
function readPastedCells() {
  const file = path.join(__dirname, '..', 'pasted_cells.tsv');
  const unescaped = (cell) => cell.replace(/\\([tnr])/g,
    (_, c) => ({ t: '\t', n: '\n', r: '\r' })[c]);
  return fs.readFileSync(file, 'utf8').split('\n').map((line, index) => [line, index + 1])
    .filter(([line]) => line !== '' && !line.startsWith('#'))
    .map(([line, number]) => {
      const [pasted, separator, into, unit, box] = line.split('\t');
      return { pasted: unescaped(pasted), separator, into, unit, box: unescaped(box), line: number };
    });
}

// A paste event carrying the text, as the engine's clipboard would send it,
// into the focused edit box.
const pasteIntoFocus = (page, text) => page.evaluate((text) => {
  const edit = document.activeElement;
  // (Firefox leaves a made ClipboardEvent without its data.)
  const event = new Event('paste', { bubbles: true, cancelable: true });
  Object.defineProperty(event, 'clipboardData', {
    value: { getData: (type) => (type === 'text/plain' ? text : '') },
  });
  edit.dispatchEvent(event);
  return edit.value;
}, text);

test('a paste puts in the number a spreadsheet cell means, in every edit box', async () => {
  const rows = readPastedCells();
  for (const separator of ['.', ',']) {
    await withPage({ locale: separator === ',' ? 'de-DE' : 'zh-CN' }, async (page) => {
      await page.click(radio('美元'));
      await page.click(radio('优惠'));
      const edits = { price: '#EdZhongbiaojia', rate: '#EdHuilv', discount: '#EdDiscount' };
      for (const unit of ['元', '万元']) {
        await page.click(radio(unit));
        for (const row of rows.filter((row) => row.separator === separator &&
                                       (row.unit === '*' || row.unit === unit))) {
          for (const [name, edit] of Object.entries(edits)) {
            if (row.into !== '*' && row.into !== name) continue;
            await page.focus(edit);
            await page.evaluate(() => document.activeElement.select());
            assert.equal(await pasteIntoFocus(page, row.pasted), row.box,
                         `pasted_cells.tsv line ${row.line}, ${edit}, ${unit}`);
          }
        }
      }
    });
  }
  // A cell's number is calculated as typed, its 元 taken under 元 alone.
  await withPage({}, async (page) => {
    await page.click(radio('元'));
    await page.focus('#EdZhongbiaojia');
    await page.evaluate(() => document.activeElement.select());
    await pasteIntoFocus(page, '￥5,000,000元\t');
    await page.click('#BtJisuan');
    assert.equal(await boxOpen(page), 0);
    assert.equal(await page.value('#EdFuwufei'), '59000');
  });
});

test('a paste is one step of the browser\'s undo, after what was typed', async () => {
    // Ctrl+Z, or in WebKitGTK, whose WebDriver's keys reach no editing command
    // (MiniBrowser binds none), the engine's own undo as an Edit menu calls it.
    const undo = (page) => (engineName === 'webkit'
      ? page.evaluate(() => document.execCommand('undo')) : page.press('Control+z'));
    await withPage({}, async (page) => {
      await page.fill('#EdZhongbiaojia', '1200');
      await page.press('Control+a');
      assert.equal(await pasteIntoFocus(page, '500\n'), '500');
      await undo(page);
      assert.equal(await page.value('#EdZhongbiaojia'), '1200');
      await undo(page);
      assert.notEqual(await page.value('#EdZhongbiaojia'), '1200', 'the typing is undone too');
    });
  });

test('the fee box takes the focus and lets its text be copied, not changed', async () => {
  await withPage({}, async (page) => {
    await page.type('500');
    await page.click('#BtJisuan');
    await page.click('#EdFuwufei');
    // A click selects nothing.
    assert.equal((await formState(page)).selected, '');
    await page.press('Control+a');
    assert.equal((await formState(page)).selected, '5.9');
    for (const key of ['x', 'Backspace', 'Delete', 'Control+x']) await page.press(key);
    await page.type('123');
    assert.equal(await page.value('#EdFuwufei'), '5.9');
  });
});

test('a notice: its caption, text and one OK; every way of closing it; the focus back', async () => {
  await withPage({}, async (page) => {
    await page.type('500');
    await page.click('#BtJisuan');
    for (const close of ['Enter', 'Space', 'Escape', 'close box', 'OK']) {
      await page.fill('#EdZhongbiaojia', 'abc');
      await page.focus('#BtJisuan');
      await page.press('Enter');
      assert.deepEqual(await boxSeen(page), {
        id: 'notice', caption: '中标服务费计算', text: '您的输入有错，请核对！', buttons: ['OK'],
        icon: 0,
      });
      // The form takes no input while the box is open.
      await page.click('#BtQinlin', { x: 5, y: 5 });
      await page.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement.textContent), 'OK');
      await closeBox(page, () => {
        if (close === 'close box') return page.click('dialog[open] .close');
        if (close === 'OK') return page.click('dialog[open] .ok');
        return page.press(close);
      });
      const state = await formState(page);
      assert.deepEqual([state.focus, state.EdZhongbiaojia.text, state.EdFuwufei.text],
                       ['BtJisuan', 'abc', '5.9'], close);
    }
  });
});

test('the overflow report: caption, stop icon, text; the page goes on', async () => {
  await withPage({}, async (page) => {
    await page.type('500');
    await page.click('#BtJisuan');
    await page.fill('#EdZhongbiaojia', '1e305');
    await page.click('#BtJisuan');
    assert.deepEqual(await boxSeen(page), {
      id: 'report', caption: '中标服务费计算', text: 'Floating point overflow.', buttons: ['OK'],
      icon: 1,
    });
    await closeBox(page, () => page.press('Space'));
    assert.equal(await page.value('#EdFuwufei'), '5.9');
    assert.equal((await formState(page)).focus, 'BtJisuan');
    await page.fill('#EdZhongbiaojia', '3000');
    await page.click('#BtJisuan');
    assert.equal(await page.value('#EdFuwufei'), '19.9');
  });
});

// What zhongbiaofei-calc --explain prints for the choices of a scenario.
function explainedByTheCommandLine(s) {
  const args = ['--explain', '--type', s.type, '--unit', s.unit, '--currency', s.currency,
                '--separator', s.separator];
  if (s.rate) args.push('--rate', s.rate);
  if (s.discount) args.push('--discount', s.discount);
  return execFileSync(process.env.ZHONGBIAOFEI_CALC, [...args, '--', s.price], { encoding: 'utf8' });
}

const details = (page) => page.evaluate(() => ({
  open: document.getElementById('details').open,
  text: document.getElementById('details-text').textContent,
  printed: document.getElementById('details-print').textContent,
}));

test('计算明细: closed at first, then the command line\'s explanation of the last calculation',
  { skip: !process.env.ZHONGBIAOFEI_CALC && 'ZHONGBIAOFEI_CALC names no zhongbiaofei-calc' },
  async () => {
    // A discount, foreign currencies, 元 as the unit.
    const rows = readScenarios().filter((s) => s.separator === '.' && !s.message
      && (s.discount || s.currency !== '人民币' || s.unit === '元'));
    assert.ok(rows.length >= 4);
    for (const s of rows) {
      await withPage({}, async (page) => {
        const where = `scenarios.tsv line ${s.line}`;
        assert.deepEqual(await details(page), { open: false, text: '', printed: '' }, where);
        await enterScenario(page, s);
        await page.click('#BtJisuan');
        assert.equal(await page.value('#EdFuwufei'), s.fee, where);
        const explained = explainedByTheCommandLine(s);
        assert.deepEqual(await details(page), { open: false, text: explained, printed: explained },
                         where);
        // The disclosure opens from the keyboard, a group named by its summary.
        await page.focus('#details-summary');
        await page.press('Enter');
        assert.equal((await details(page)).open, true, where);
        assert.equal(await page.count({ role: 'group', name: '计算明细' }), 1, where);
      });
    }
  });

// The page's downloads kept, not saved: run before the page's scripts, it
// records each link clicked to download a blob, with the blob.
function keepDownloads() {
  window.downloads = [];
  const blobs = new Map();
  const objectUrl = URL.createObjectURL.bind(URL);
  URL.createObjectURL = (blob) => {
    const url = objectUrl(blob);
    blobs.set(url, blob);
    return url;
  };
  HTMLAnchorElement.prototype.click = function click() {
    if (this.download) window.downloads.push({ name: this.download, blob: blobs.get(this.href) });
  };
}
const downloads = (page) => page.evaluate(() => Promise.all(window.downloads.map(
  async ({ name, blob }) => ({ name, text: await blob.text() }))));

// A sheet of lots in a folder of the test's own, removed afterwards.
function withSheet(name, text, body) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'zhongbiaofei-page-batch-'));
  const file = path.join(folder, name);
  fs.writeFileSync(file, text);
  return Promise.resolve(body(file)).finally(() => fs.rmSync(folder, { recursive: true, force: true }));
}

const answeredByTheCommandLine = (file, ...args) =>
  execFileSync(process.env.ZHONGBIAOFEI_CALC, ['--csv', file, ...args], { encoding: 'utf8' });

test('批量计算: the link after 计算明细, the sheet chosen, answered with the form\'s choices as the command line answers it',
  { skip: !process.env.ZHONGBIAOFEI_CALC && 'ZHONGBIAOFEI_CALC names no zhongbiaofei-calc' },
  async () => {
    await withPage({ before: keepDownloads, viewport: { width: 480, height: 800 } }, async (page) => {
      await page.click(radio('工程招标'));
      // The link is the next stop after 计算明细, and opens its section.
      await page.focus('#details-summary');
      await page.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement.textContent), '批量计算');
      await page.press('Enter');
      await page.waitFor(() => getComputedStyle(document.getElementById('batch')).display !== 'none');
      const sheet = '中标价,备注\n500,甲\n"12,345,678.90元",乙\n';
      await withSheet('lots.csv', sheet, async (file) => {
        await page.chooseFile('#batch-file', file);
        const box = await boxSeen(page);
        assert.equal(box.text, '已计算 2 个项目，其中 0 个有提示，见“提示”列。结果已保存到 lots（服务费）.csv。'
                               + '表中没有服务类型列，按“工程招标”计算。');
        assert.deepEqual(await downloads(page),
                         [{ name: 'lots（服务费）.csv', text: answeredByTheCommandLine(file, '--type', 'works') }]);
      });
      await closeBox(page, () => page.press('Enter'));
    });
  });

test('批量计算: a refused sheet is told in the window\'s words, and nothing is offered', async () => {
  await withPage({ before: keepDownloads }, async (page) => {
    await page.evaluate(() => { location.hash = '#batch'; });
    await withSheet('notes.csv', '日期,备注\n2026-01-01,甲\n', async (file) => {
      await page.chooseFile('#batch-file', file);
      assert.equal((await boxSeen(page)).text, '前 32 条记录中没有含中标价列的表头；第 1 行是“日期”、“备注”；'
                                             + '请把中标价所在列的表头改为“中标价”');
    });
    await closeBox(page, () => page.press('Enter'));
    assert.deepEqual(await downloads(page), []);
  });
});

// Big enough that the module's memory grows while it takes the sheet.
const LONG_ROWS = 200000;
const LONG_REMARK = '备'.repeat(40);

test('批量计算: a sheet dropped anywhere on the page; a long one shows its progress between slices', async () => {
  await withPage({ before: keepDownloads }, async (page) => {
    // Every text the status shows, and whether the bar was shown meanwhile.
    await page.evaluate(({ rows, remark }) => {
      window.statuses = [];
      const status = document.getElementById('batch-status');
      const bar = document.getElementById('batch-progress');
      new MutationObserver(() => {
        if (status.textContent) window.statuses.push([status.textContent, !bar.hidden, bar.value]);
      }).observe(status, { childList: true, characterData: true, subtree: true });
      const file = new File([`中标价,备注\n${`1,${remark}\n`.repeat(rows)}`], '长表.csv');
      const carried = new DataTransfer();
      carried.items.add(file);
      document.querySelector('.window').dispatchEvent(
        new DragEvent('drop', { dataTransfer: carried, bubbles: true, cancelable: true }));
    }, { rows: LONG_ROWS, remark: LONG_REMARK });
    const box = await boxSeen(page);
    assert.equal(box.text, `已计算 ${LONG_ROWS} 个项目，其中 0 个有提示，见“提示”列。结果已保存到 长表（服务费）.csv。`
                           + '表中没有服务类型列，按“货物招标”计算。');
    const statuses = await page.evaluate(() => window.statuses);
    assert.ok(statuses.length >= 3, JSON.stringify(statuses));
    const [text, shown, share] = statuses[1];
    assert.match(text, /^正在计算：已完成 [1-9][0-9]* 行$/);
    assert.ok(shown && share > 0 && share < 1, JSON.stringify(statuses[1]));
    await closeBox(page, () => page.press('Enter'));
    assert.equal(await page.evaluate(() => document.getElementById('batch-progress').hidden), true);
    // The answer compared in the page: it is megabytes long.
    assert.deepEqual(await page.evaluate(async ({ rows, remark }) => {
      const [answer] = window.downloads;
      const expected = `中标价,备注,应收服务费,提示\n${`1,${remark},0.015,\n`.repeat(rows)}`;
      return { name: answer.name, same: (await answer.blob.text()) === expected };
    }, { rows: LONG_ROWS, remark: LONG_REMARK }), { name: '长表（服务费）.csv', same: true });
  });
});

test('计算明细: a message leaves the last explanation, 清零 empties it', async () => {
  await withPage({}, async (page) => {
    await page.type('500');
    await page.click('#BtJisuan');
    const { text } = await details(page);
    assert.ok(text.endsWith('应收服务费：5.9 万元\n大写：人民币伍万玖仟元整\n'), text);
    for (const price of ['abc', '1e305']) {
      await page.fill('#EdZhongbiaojia', price);
      await page.click('#BtJisuan');
      await boxSeen(page);
      await closeBox(page, () => page.press('Enter'));
      assert.equal((await details(page)).text, text, price);
    }
    await page.click('#BtQinlin');
    assert.deepEqual(await details(page), { open: false, text: '', printed: '' });
  });
});

// The sheet the browser prints, as text: its pages and what they say.
async function printedSheet(page) {
  const file = path.join(os.tmpdir(), `zhongbiaofei-print-${process.pid}.pdf`);
  await page.pdf(file);
  try {
    const info = execFileSync('pdfinfo', [file], { encoding: 'utf8' });
    return {
      pages: Number(/^Pages:\s+(\d+)/m.exec(info)[1]),
      size: /^Page size:.*\(A4\)/m.test(info) ? 'A4' : info,
      text: execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' }),
    };
  } finally {
    fs.rmSync(file);
  }
}

test('the print sheet: the title and 计算明细 as calculated, never the live form',
  { skip: engineName !== 'chromium' && 'printed to PDF in chromium' }, async () => {
    await withPage({}, async (page) => {
      const empty = await printedSheet(page);
      assert.deepEqual([empty.pages, empty.size], [1, 'A4']);
      for (const text of ['中标服务费计算', '计算明细', '（尚未计算）']) {
        assert.ok(empty.text.includes(text), `${text} in\n${empty.text}`);
      }
      await page.type('500');
      await page.click('#BtJisuan');
      // Choices changed after the calculation, and a price that is refused.
      await page.click(radio('工程招标'));
      await page.click(radio('优惠'));
      await page.fill('#EdZhongbiaojia', 'abc');
      await page.click('#BtJisuan');
      await boxSeen(page);
      await closeBox(page, () => page.press('Enter'));
      await page.click('.licences-link a');
      const sheet = await printedSheet(page);
      assert.equal(sheet.pages, 1);
      for (const line of ['中标服务费计算', '计算明细', '服务类型：货物招标', '中标价：500 万元',
        '合计：59000 元', '应收服务费：5.9 万元', '大写：人民币伍万玖仟元整']) {
        assert.ok(sheet.text.includes(line), `${line} in\n${sheet.text}`);
      }
      // Nothing of the form: not its choices, its captions nor its boxes; nor
      // the licences, even open.
      for (const text of ['工程招标', '优惠', 'abc', '开始计算', '尚未计算', 'Licences']) {
        assert.ok(!sheet.text.includes(text), `no ${text} in\n${sheet.text}`);
      }
    });
  });

test('the licence and the third-party notices: the page\'s last stop, opened in the page, the form as it was',
  async () => {
    await withPage({}, async (page) => {
      const before = await formState(page);
      // The window's place in the page, wherever the page is scrolled to.
      const place = () => page.evaluate(() => {
        const r = document.querySelector('.window').getBoundingClientRect();
        return [r.left + scrollX, r.top + scrollY, r.width, r.height].join(' ');
      });
      const where = await place();
      const shown = () => page.evaluate(
        () => getComputedStyle(document.getElementById('licences')).display !== 'none');
      // After 计算明细 and 批量计算, the page's last stop; what it opens is
      // closed at first.
      await page.focus('#details-summary');
      await page.press('Tab');
      await page.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement.textContent),
                   '许可与第三方声明 / Licences');
      assert.equal(await page.evaluate(() => {
        const stops = [...document.querySelectorAll('a[href], button, input, summary, [tabindex]')]
          .filter((e) => e.tabIndex >= 0 && e.getClientRects().length > 0);
        return stops[stops.length - 1] === document.activeElement;
      }), true, 'the link is the last stop of the page');
      assert.equal(await shown(), false);
      await page.press('Enter');
      await page.waitFor(() => getComputedStyle(document.getElementById('licences')).display !== 'none');
      const text = await page.evaluate(() => document.querySelector('.licences-text').textContent);
      for (const words of ['版权所有 2026 中标服务费计算开发者。', 'Copyright 2026 The zhongbiaofei developers.',
        '本许可证不限制这些许可证所允许的任何行为', 'GNU MPFR', "GMP's mini-gmp",
        'GNU LESSER GENERAL PUBLIC LICENSE', 'web-relink.tar.gz', 'musl']) {
        assert.ok(text.includes(words), `${words} in the licences`);
      }
      // The form keeps its states and its place.
      assert.equal(await place(), where);
      const after = await formState(page);
      for (const state of [before, after]) delete state.focus, delete state.selected;
      assert.deepEqual(after, before);
    });
  });

test('nothing leaves the page: no request but the page; connections and other scripts refused', async () => {
  await withPage({}, async (page) => {
    const asked = engine.server.asked.length;
    await page.type('100');
    await page.click(radio('美元'));
    await page.click('#BtJisuan');
    assert.equal(await page.value('#EdFuwufei'), '8.54');
    // What a script in the page tried would be refused by its policy, even
    // towards the server the page came from.
    const tried = await page.evaluate(async () => {
      const refused = [];
      document.addEventListener('securitypolicyviolation', (e) => refused.push(e.violatedDirective));
      const fetched = await fetch('/sent').then(() => 'sent', () => 'refused');
      const image = new Image();
      image.src = '/sent.png';
      await new Promise((resolve) => { image.onerror = resolve; });
      const script = document.createElement('script');
      script.textContent = 'window.injected = true';
      document.body.append(script);
      await new Promise((resolve) => setTimeout(resolve, 100));
      return { fetched, refused, injected: window.injected === true };
    });
    assert.equal(tried.fetched, 'refused');
    assert.equal(tried.injected, false);
    assert.deepEqual(tried.refused.sort(), ['connect-src', 'img-src', 'script-src-elem']);
    // The server was asked for nothing after the page.
    assert.deepEqual(engine.server.asked.slice(asked), []);
  });
});

test('opened from its file, the page works as served', async () => {
  await withPage({ url: pathToFileURL(pageFile).href }, async (page) => {
    await page.type('100');
    await page.click(radio('美元'));
    await page.click('#BtJisuan');
    assert.equal(await page.value('#EdFuwufei'), '8.54');
  });
});

test('a browser that cannot run the module: the page says so, and nothing hangs', async () => {
  const browsers = [
    // No WebAssembly at all.
    () => { delete window.WebAssembly; },
    // A browser whose policy checks do not know 'wasm-unsafe-eval' refuses
    // to compile, as Chrome did before version 97.
    () => {
      WebAssembly.instantiate = () => Promise.reject(
        new WebAssembly.CompileError('Wasm code generation disallowed by embedder'));
    },
  ];
  for (const before of browsers) {
    await withPage({ ready: false, before }, async (page) => {
      await page.waitFor(() => !document.getElementById('no-module').hidden);
      const [report] = await page.elements({ role: 'alert', name: '' });
      const said = await page.evaluate((report) => report.textContent, report);
      assert.match(said, /^此浏览器不能运行本计算器的计算部分（WebAssembly）：.+/);
      // The module's own failure, unhandled inside it, is the one the page shows.
      const reason = said.slice(said.indexOf('：') + 1);
      const errors = await page.evaluate(() => window.pageErrors.splice(0));
      assert.ok(errors.every((error) => error.includes(reason)), errors.join());
      // The form still takes the focus and input; a calculation shows no box.
      assert.equal((await formState(page)).focus, 'EdZhongbiaojia');
      await page.type('500');
      await page.click('#BtJisuan');
      await page.click('#BtQinlin');
      assert.equal(await boxOpen(page), 0);
      assert.deepEqual([(await formState(page)).EdZhongbiaojia.text], ['0']);
    });
  }
});

test('accessible names, and no serious accessibility violation', async () => {
  const axeSource = readAxeSource();
  await withPage({}, async (page) => {
    for (const name of ['中标价', '应收服务费', '汇率', '优惠折扣'])
      assert.equal(await page.count({ role: 'textbox', name }), 1, name);
    for (const name of ['服务类型', '投标货币', '单位', '是否给予优惠'])
      assert.equal(await page.count({ role: 'radiogroup', name }), 1, name);
    const serious = async () => {
      const results = await page.evaluate(() => window.axe.run());
      return results.violations.filter((v) => ['serious', 'critical'].includes(v.impact))
        .map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`);
    };
    await page.evaluate(axeSource); // evaluated by the test, outside the page's policy
    assert.deepEqual(await serious(), []);
    await page.click(radio('欧元'));
    await page.click(radio('优惠'));
    await page.fill('#EdZhongbiaojia', 'abc');
    await page.click('#BtJisuan');
    await boxSeen(page);
    assert.deepEqual(await serious(), []);
  });
  // 计算明细 lies in a landmark of its own, named, where a screen reader
  // moving by landmarks meets it.
  await withPage({}, async (page) => {
    await page.type('500');
    await page.click('#BtJisuan');
    await page.evaluate(axeSource);
    const outside = await page.evaluate(
      () => window.axe.run({ runOnly: ['region'] }).then((results) => results.violations.length));
    assert.equal(outside, 0);
    // (WebKitGTK's driver computes no role of a section.)
    if (engineName !== 'webkit') {
      assert.equal(await page.count({ role: 'region', name: '计算明细' }), 1);
    }
  });
});

// WebKitGTK's WebDriver emulates no device: its capabilities
// (webkitgtk:browserOptions: binary, args, certificates) have no viewport or
// touch setting, MiniBrowser's window is no narrower than its toolbar (447
// pixels), and a touch pointer's actions reach the page as no event at all.
const phoneSkip = engineName === 'webkit'
  && 'WebKitGTK\'s WebDriver emulates no device: no viewport or touch capability';

test('on a phone: every control within the page\'s width, taps work, the focus in view',
     { skip: phoneSkip }, async () => {
  await withPage({ viewport: 'phone' }, async (page) => {
    const reach = await page.evaluate(() => ({
      width: innerWidth,
      scrollWidth: document.documentElement.scrollWidth,
      rightmost: Math.max(...[...document.querySelectorAll('#client input, #client button')]
        .map((control) => control.getBoundingClientRect().right)),
    }));
    assert.equal(reach.width, 360);
    assert.ok(reach.scrollWidth <= reach.width && reach.rightmost <= reach.width,
              JSON.stringify(reach));
    // Taps on an item, the price box, the button and the box's OK.
    await page.tap(radio('美元'));
    await page.tap('#EdZhongbiaojia');
    await page.type('abc');
    await page.tap('#BtJisuan');
    assert.equal((await boxSeen(page)).text, '您的输入有错，请核对！');
    await closeBox(page, () => page.tap('dialog[open] .ok'));
    await page.tap('#EdZhongbiaojia');
    await page.evaluate(() => document.getElementById('EdZhongbiaojia').select());
    await page.type('100');
    await page.tap('#BtJisuan');
    assert.equal(await page.value('#EdFuwufei'), '8.54');
    // The focused control is in the visible part of the page.
    const inView = await page.evaluate(() => {
      const box = document.activeElement.getBoundingClientRect();
      const view = window.visualViewport;
      return box.top >= 0 && box.left >= 0 && box.bottom <= view.height && box.right <= view.width;
    });
    assert.ok(inView);
  });
});
