// The calculator's page in Debian's chromium: the scenarios that every front
// end answers, the form's start state, its handlers, its keyboard rules, the
// notice box and the error report, that nothing leaves the page, and its
// accessibility.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { axeSource: readAxeSource, launchBrowser, openPage, pageUrl } =
  require('../../scripts/browser/browser.js');

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser.close(); });

// A fresh page for each test, closed with its context afterwards.
async function withPage(options, body) {
  const page = await openPage(browser, options);
  try {
    await body(page);
    assert.deepEqual(page.errors, [], 'errors in the page');
  } finally {
    await page.context().close();
  }
}

const radio = (page, name) => page.getByRole('radio', { name, exact: true });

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

const openBox = (page) => page.locator('dialog[open]');

// Closes the open box by `action` and waits until the page has handled its
// closing: the box's close event comes in a task of its own after the box is
// gone, and only then is the focus given back and does the calculation that
// showed the box go on.
async function closeBox(page, action) {
  await page.evaluate(() => {
    const box = document.querySelector('dialog[open]');
    window.boxHandled = new Promise((resolve, reject) => {
      box.addEventListener('close', () => setTimeout(resolve), { once: true });
      // Playwright's own limit for an action: a box that stays open fails.
      setTimeout(() => reject(new Error('the box did not close')), 30000);
    });
  });
  await action();
  await page.evaluate(() => window.boxHandled);
  assert.equal(await openBox(page).count(), 0);
}

async function boxSeen(page) {
  const box = openBox(page);
  await box.waitFor();
  return {
    id: await box.getAttribute('id'),
    caption: await box.locator('.caption span').textContent(),
    text: await box.locator('.message').textContent(),
    buttons: await box.getByRole('button').evaluateAll(
      (buttons) => buttons.filter((b) => b.tabIndex >= 0).map((b) => b.textContent)),
    icon: await box.locator('.stop').count(),
  };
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

test('every scenario of the table, as the desktop programs answer it', async () => {
  const scenarios = readScenarios();
  assert.ok(scenarios.length > 10);
  for (const s of scenarios) {
    // The browser's locale gives the decimal separator: "," in German.
    const locale = s.separator === ',' ? 'de-DE' : 'zh-CN';
    await withPage({ locale }, async (page) => {
      const where = `scenarios.tsv line ${s.line}`;
      await radio(page, s.type).click();
      await radio(page, s.unit).click();
      await radio(page, s.currency).click();
      if (s.rate) await page.fill('#EdHuilv', s.rate);
      if (s.discount) {
        await radio(page, '优惠').click();
        await page.fill('#EdDiscount', s.discount);
      }
      await page.fill('#EdZhongbiaojia', s.price);
      await page.click('#BtJisuan');
      if (s.message) {
        const box = await boxSeen(page);
        assert.equal(box.text, s.message, where);
        assert.equal(box.caption, '中标服务费计算', where);
        assert.equal(box.id, s.message === 'Floating point overflow.' ? 'report' : 'notice', where);
        await closeBox(page, () => page.keyboard.press('Enter'));
      }
      assert.equal(await page.inputValue('#EdFuwufei'), s.fee || '0', where);
    });
  }
});

test('a locale whose decimal separator is not one byte reads and writes "."', async () => {
  // Arabic (Egypt) writes 1٫5: the separator U+066B is two bytes in UTF-8.
  await withPage({ locale: 'ar-EG' }, async (page) => {
    assert.equal(await page.evaluate(() => (1.5).toLocaleString()), '١٫٥');
    await page.keyboard.type('1234.5');
    await page.click('#BtJisuan');
    assert.equal(await page.inputValue('#EdFuwufei'), '11.0725');
  });
});

test('the start state: the defaults, greyed inputs, the focus in the price box', async () => {
  await withPage({}, async (page) => {
    assert.equal(await page.title(), '中标服务费计算程序');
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
    await page.keyboard.type('500');
    assert.equal(await page.inputValue('#EdZhongbiaojia'), '500');
    // A click on a label, a group's background or the caption takes no focus.
    for (const selector of ['#Label2', '#GroupBox1', '.window .caption'])
      await page.click(selector, { position: { x: 2, y: 8 } });
    assert.equal((await formState(page)).focus, 'EdZhongbiaojia');
  });
});

test('the controls stand where the form puts them', async () => {
  await withPage({}, async (page) => {
    const place = (selector) => page.locator(selector).evaluate((element) => {
      const box = element.getBoundingClientRect();
      const client = document.getElementById('client').getBoundingClientRect();
      return [box.left - client.left, box.top - client.top, box.width, box.height];
    });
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
      const items = await page.locator(`#${group} > label`).evaluateAll((labels) => labels.map((label) => {
        const box = label.getBoundingClientRect();
        const groupBox = label.parentElement.getBoundingClientRect();
        return [box.left - groupBox.left, box.top - groupBox.top, box.width, box.height];
      }));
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
    await radio(page, '美元').click();
    let state = await formState(page);
    assert.deepEqual([state.EdHuilv, state.Label1, state.Label4.enabled],
                     [{ text: '830.00', enabled: true, readOnly: false },
                      { text: '汇率：每100美元兑换人民币', enabled: true }, true]);
    // A typed rate survives a click on the selected currency ...
    await page.fill('#EdHuilv', '700');
    await radio(page, '美元').click();
    assert.equal(await page.inputValue('#EdHuilv'), '700');
    // ... and not a change of currency.
    await radio(page, '欧元').click();
    state = await formState(page);
    assert.deepEqual([state.EdHuilv.text, state.Label1.text], ['960.00', '汇率：每100欧元兑换人民币']);
    await radio(page, '美元').click();
    assert.equal(await page.inputValue('#EdHuilv'), '830.00');
    // 人民币 greys the line and keeps its texts.
    await radio(page, '人民币').click();
    state = await formState(page);
    assert.deepEqual([state.EdHuilv, state.Label1, state.Label4.enabled],
                     [{ text: '830.00', enabled: false, readOnly: true },
                      { text: '汇率：每100美元兑换人民币', enabled: false }, false]);

    await page.fill('#EdZhongbiaojia', '500');
    await page.click('#BtJisuan');
    await radio(page, '优惠').click();
    state = await formState(page);
    assert.deepEqual([state.Label5.enabled, state.EdDiscount, state.Label6.enabled],
                     [true, { text: '80', enabled: true, readOnly: false }, true]);
    await page.fill('#EdDiscount', '50');
    await radio(page, '不优惠').click();
    state = await formState(page);
    assert.deepEqual([state.Label5.enabled, state.EdDiscount, state.Label6.enabled],
                     [false, { text: '50', enabled: false, readOnly: false }, false]);
    // A change of options leaves the price and the fee as they were.
    assert.deepEqual([state.EdZhongbiaojia.text, state.EdFuwufei.text], ['500', '5.9']);
  });
});

test('清零 resets the price and the fee alone', async () => {
  await withPage({}, async (page) => {
    await radio(page, '欧元').click();
    await radio(page, '优惠').click();
    await page.fill('#EdZhongbiaojia', '100');
    await page.click('#BtJisuan');
    assert.equal(await page.inputValue('#EdFuwufei'), '7.664');
    const before = await formState(page);
    await page.click('#BtQinlin');
    assert.deepEqual(await formState(page), {
      ...before, EdZhongbiaojia: { ...before.EdZhongbiaojia, text: '0' },
      EdFuwufei: { ...before.EdFuwufei, text: '0' }, focus: 'EdZhongbiaojia', selected: '0',
    });
  });
});

test('Tab goes round the tab stops in the form\'s order, skipping disabled ones', async () => {
  await withPage({}, async (page) => {
    async function round(key, count) {
      const seen = [];
      for (let i = 0; i < count; ++i) {
        await page.keyboard.press(key);
        const state = await formState(page);
        seen.push(state.focus);
        // An edit entered from the keyboard has its whole text selected.
        if (state.selected !== null)
          assert.equal(state.selected, state[state.focus].text, `${state.focus} selected`);
      }
      return seen;
    }
    assert.deepEqual(await round('Tab', 8), [
      'EdFuwufei', '货物招标', '人民币', '不优惠', 'BtJisuan', 'BtQinlin', '万元',
      'EdZhongbiaojia']);
    await radio(page, '美元').click();
    await radio(page, '优惠').click();
    await page.focus('#EdZhongbiaojia');
    assert.deepEqual(await round('Shift+Tab', 10), [
      '万元', 'BtQinlin', 'BtJisuan', 'EdDiscount', '优惠', 'EdHuilv', '美元', '货物招标',
      'EdFuwufei', 'EdZhongbiaojia']);
    // Tab with Ctrl or Alt held moves nothing.
    await page.keyboard.press('Alt+Tab');
    assert.equal((await formState(page)).focus, 'EdZhongbiaojia');
  });
});

test('arrow keys move through a group, wrapping, and select as a click does', async () => {
  await withPage({}, async (page) => {
    await radio(page, '人民币').focus();
    const seen = [];
    for (const key of ['ArrowRight', 'ArrowDown', 'ArrowRight', 'ArrowLeft', 'ArrowUp']) {
      await page.keyboard.press(key);
      const state = await formState(page);
      seen.push([state.focus, state.RdHuobi, state.EdHuilv.text, state.EdHuilv.enabled]);
    }
    assert.deepEqual(seen, [
      ['美元', '美元', '830.00', true], ['欧元', '欧元', '960.00', true],
      ['人民币', '人民币', '960.00', false], ['欧元', '欧元', '960.00', true],
      ['美元', '美元', '830.00', true]]);
  });
});

test('Enter and Space press the focused button only; Escape presses nothing', async () => {
  await withPage({}, async (page) => {
    await page.keyboard.type('500');
    await page.keyboard.press('Enter');
    await page.keyboard.press('Escape');
    assert.equal(await page.inputValue('#EdFuwufei'), '0');
    await page.focus('#BtJisuan');
    for (const key of ['Shift+Enter', 'Control+Enter', 'Escape']) await page.keyboard.press(key);
    assert.equal(await page.inputValue('#EdFuwufei'), '0');
    await page.keyboard.press('Enter');
    assert.equal(await page.inputValue('#EdFuwufei'), '5.9');
    await page.focus('#BtQinlin');
    await page.keyboard.press('Space');
    assert.deepEqual((await formState(page)).EdFuwufei.text, '0');
  });
});

test('the fee box takes the focus and lets its text be copied, not changed', async () => {
  await withPage({}, async (page) => {
    await page.keyboard.type('500');
    await page.click('#BtJisuan');
    await page.click('#EdFuwufei');
    // A click selects nothing.
    assert.equal((await formState(page)).selected, '');
    await page.keyboard.press('Control+A');
    assert.equal((await formState(page)).selected, '5.9');
    for (const key of ['x', 'Backspace', 'Delete', 'Control+X']) await page.keyboard.press(key);
    await page.keyboard.insertText('123');
    assert.equal(await page.inputValue('#EdFuwufei'), '5.9');
  });
});

test('a notice: its caption, text and one OK; every way of closing it; the focus back', async () => {
  await withPage({}, async (page) => {
    await page.keyboard.type('500');
    await page.click('#BtJisuan');
    for (const close of ['Enter', 'Space', 'Escape', 'close box', 'OK']) {
      await page.fill('#EdZhongbiaojia', 'abc');
      await page.focus('#BtJisuan');
      await page.keyboard.press('Enter');
      assert.deepEqual(await boxSeen(page), {
        id: 'notice', caption: '中标服务费计算', text: '您的输入有错，请核对！', buttons: ['OK'],
        icon: 0,
      });
      // The form takes no input while the box is open.
      const clear = await page.locator('#BtQinlin').boundingBox();
      await page.mouse.click(clear.x + 5, clear.y + 5);
      await page.keyboard.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement.textContent), 'OK');
      await closeBox(page, () => {
        if (close === 'close box') return openBox(page).locator('.close').click();
        if (close === 'OK') return openBox(page).getByRole('button', { name: 'OK' }).click();
        return page.keyboard.press(close);
      });
      const state = await formState(page);
      assert.deepEqual([state.focus, state.EdZhongbiaojia.text, state.EdFuwufei.text],
                       ['BtJisuan', 'abc', '5.9'], close);
    }
  });
});

test('the overflow report: caption, stop icon, text; the page goes on', async () => {
  await withPage({}, async (page) => {
    await page.keyboard.type('500');
    await page.click('#BtJisuan');
    await page.fill('#EdZhongbiaojia', '1e305');
    await page.click('#BtJisuan');
    assert.deepEqual(await boxSeen(page), {
      id: 'report', caption: '中标服务费计算', text: 'Floating point overflow.', buttons: ['OK'],
      icon: 1,
    });
    await closeBox(page, () => page.keyboard.press('Space'));
    assert.equal(await page.inputValue('#EdFuwufei'), '5.9');
    assert.equal((await formState(page)).focus, 'BtJisuan');
    await page.fill('#EdZhongbiaojia', '3000');
    await page.click('#BtJisuan');
    assert.equal(await page.inputValue('#EdFuwufei'), '19.9');
  });
});

test('nothing leaves the page: no request but the page; connections and other scripts refused', async () => {
  const requests = [];
  await withPage({ requests }, async (page) => {
    await page.keyboard.type('100');
    await radio(page, '美元').click();
    await page.click('#BtJisuan');
    assert.equal(await page.inputValue('#EdFuwufei'), '8.54');
    assert.equal(requests.length, 1, requests.join(' '));
    assert.match(requests[0], /^file:.*\.html$/);
    // What a script in the page tried would be refused by its policy.
    const tried = await page.evaluate(async () => {
      const refused = [];
      document.addEventListener('securitypolicyviolation', (e) => refused.push(e.violatedDirective));
      const fetched = await fetch('http://127.0.0.1:9/').then(() => 'sent', () => 'refused');
      const image = new Image();
      image.src = 'http://127.0.0.1:9/x.png';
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
  });
});

test('served by a web server, the same file works and asks for nothing more', async () => {
  // A server on the loopback that serves the page at any path, as an
  // intranet server would, and counts what it is asked for.
  const asked = [];
  const server = http.createServer((request, response) => {
    asked.push(request.url);
    response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
    response.end(fs.readFileSync(new URL(pageUrl)));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  try {
    const url = `http://127.0.0.1:${server.address().port}/tools/zhongbiaofei.html`;
    await withPage({ url }, async (page) => {
      await page.keyboard.type('100');
      await radio(page, '美元').click();
      await page.click('#BtJisuan');
      assert.equal(await page.inputValue('#EdFuwufei'), '8.54');
    });
  } finally {
    server.close();
  }
  assert.deepEqual(asked, ['/tools/zhongbiaofei.html']);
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
      const report = page.getByRole('alert');
      await report.waitFor();
      const said = await report.textContent();
      assert.match(said, /^此浏览器不能运行本计算器的计算部分（WebAssembly）：.+/);
      // The module's own failure, unhandled inside it, is the one the page shows.
      const reason = said.slice(said.indexOf('：') + 1);
      assert.ok(page.errors.every((error) => error.includes(reason)), page.errors.join());
      page.errors.length = 0;
      // The form still takes the focus and input; a calculation shows no box.
      assert.equal((await formState(page)).focus, 'EdZhongbiaojia');
      await page.keyboard.type('500');
      await page.click('#BtJisuan');
      await page.click('#BtQinlin');
      assert.equal(await openBox(page).count(), 0);
      assert.deepEqual([(await formState(page)).EdZhongbiaojia.text], ['0']);
    });
  }
});

test('accessible names, and no serious accessibility violation', async () => {
  const axeSource = readAxeSource();
  await withPage({}, async (page) => {
    for (const name of ['中标价', '应收服务费', '汇率', '优惠折扣'])
      assert.equal(await page.getByRole('textbox', { name, exact: true }).count(), 1, name);
    for (const name of ['服务类型', '投标货币', '单位', '是否给予优惠'])
      assert.equal(await page.getByRole('radiogroup', { name, exact: true }).count(), 1, name);
    const serious = async () => {
      const results = await page.evaluate(() => window.axe.run());
      return results.violations.filter((v) => ['serious', 'critical'].includes(v.impact))
        .map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`);
    };
    await page.evaluate(axeSource); // evaluated by the test, outside the page's policy
    assert.deepEqual(await serious(), []);
    await radio(page, '欧元').click();
    await radio(page, '优惠').click();
    await page.fill('#EdZhongbiaojia', 'abc');
    await page.click('#BtJisuan');
    await openBox(page).waitFor();
    assert.deepEqual(await serious(), []);
  });
});
