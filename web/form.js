// The calculator's window in the page: the form's handlers, the keyboard
// rules of its controls, the notice box and the error report. The fee, its
// messages and the texts the handlers set come from the fee module.
'use strict';
(() => {
  const byId = (id) => document.getElementById(id);
  const EdZhongbiaojia = byId('EdZhongbiaojia');
  const EdFuwufei = byId('EdFuwufei');
  const EdHuilv = byId('EdHuilv');
  const EdDiscount = byId('EdDiscount');

  const fee = feeModule;

  // Calls a function of the module with texts as C strings on its heap.
  function withTexts(module, texts, call) {
    const pointers = texts.map((text) => {
      const size = module.lengthBytesUTF8(text) + 1;
      const pointer = module._malloc(size);
      module.stringToUTF8(text, pointer, size);
      return pointer;
    });
    try {
      return call(...pointers);
    } finally {
      pointers.forEach((pointer) => module._free(pointer));
    }
  }
  const callWithTexts = (module, texts, call) =>
    module.UTF8ToString(withTexts(module, texts, call));

  // The request (FeeRequest's fields, by their names) set in the module; one
  // calculation of it with
  // the decimal separator `separator`: its notices, the fee box's new text
  // (null where it keeps its own), how that fee was reached and the message of
  // an error that ended it (null where none did).
  function setRequest(module, request) {
    for (const [field, value] of Object.entries(request)) {
      const set = module[`_Set${field}`];
      if (typeof value === 'number') set(value);
      else withTexts(module, [value], (text) => set(text));
    }
  }
  function calculate(module, request, separator) {
    setRequest(module, request);
    withTexts(module, [separator], (text) => module._CalculateRequest(text));
    const textAt = (pointer) => (pointer ? module.UTF8ToString(pointer) : null);
    return {
      notices: Array.from({ length: module._NoticeCount() }, (_, i) => textAt(module._Notice(i))),
      feeText: textAt(module._FeeText()),
      explanation: textAt(module._Explanation()),
      error: textAt(module._ErrorMessage()),
    };
  }

  const checkedItem = (group) => byId(group).querySelector('input:checked');
  const itemIndex = (group) => Number(checkedItem(group).value);
  const setEnabled = (control, enabled) => {
    if (control instanceof HTMLInputElement) control.disabled = !enabled;
    else control.classList.toggle('disabled', !enabled);
  };

  // An edit box that takes the focus from the keyboard or from a handler has
  // its whole text selected; one clicked into, given the focus back when a
  // box closes, or focused again when the user comes back to the page from
  // another tab or window, keeps its selection.
  let keepSelection = false;
  let focusedWhenLeft = null;
  document.addEventListener('pointerdown', () => { keepSelection = true; }, true);
  for (const end of ['pointerup', 'pointercancel'])
    document.addEventListener(end, () => { keepSelection = false; }, true);
  window.addEventListener('blur', () => { focusedWhenLeft = document.activeElement; });
  document.addEventListener('focusin', (event) => {
    const control = event.target;
    const back = control === focusedWhenLeft;
    focusedWhenLeft = null;
    if (control instanceof HTMLInputElement && control.type === 'text' && !keepSelection && !back)
      control.select();
  });

  // The module once it is ready: a paste asks it what to put in.
  let readyModule = null;

  // What a paste puts into an edit box is what it puts into the windows
  // (common/pasted_cell.h, through the module): the number a spreadsheet
  // cell means, else the text up to its first line break. Before the module
  // is ready, as no calculation can run, the browser pastes as it does.
  // The paste goes through the engine's own editing, so that it is one step
  // of its undo (where the engine has none, the text is set directly).
  // The boxes in the order of the module's PasteBox: the price, the rate, the discount.
  [EdZhongbiaojia, EdHuilv, EdDiscount].forEach((edit, box) => {
    edit.addEventListener('paste', (event) => {
      const text = event.clipboardData && event.clipboardData.getData('text/plain');
      if (!text || edit.readOnly || !readyModule) return;
      event.preventDefault();
      const module = readyModule;
      const pasted = callWithTexts(
        module, [text, userDecimalSeparator()],
        (clipboard, separator) => module._PastedCellText(
          clipboard, separator, box, itemIndex('RadioGroup1')));
      if (!document.execCommand('insertText', false, pasted)) {
        edit.setRangeText(pasted, edit.selectionStart, edit.selectionEnd, 'end');
        edit.dispatchEvent(new Event('input', { bubbles: true }));
      }
    });
  });

  // A click on the window's background, a caption or a label leaves the focus
  // where it is: only a control takes it.
  document.querySelector('.window').addEventListener('mousedown', (event) => {
    if (!event.target.closest('input, button, label')) event.preventDefault();
  });

  // Tab and Shift+Tab go along the form's tab stops, a radio group's being its
  // selected item; disabled controls are skipped. From the last stop Tab, and
  // from the first Shift+Tab, leave the form as on any page: to what follows
  // it in the document, or to the browser. Coming back, the focus enters the
  // form at its first or last stop. With Ctrl or Alt held Tab moves nothing.
  // In a box, the focus stays on its button.
  const client = byId('client');
  const tabOrder = client.dataset.tabOrder.split(' ');
  function tabStops() {
    return tabOrder.map((name) => {
      const control = byId(name);
      return control.getAttribute('role') === 'radiogroup'
        ? control.querySelector('input:checked') : control;
    }).filter((control) => !control.disabled);
  }
  // The page's own tab stops outside the form, in the document's order.
  const TABBABLE = 'a[href], button, input, select, textarea, summary, [tabindex]';
  // (Firefox gives a summary the tabIndex -1 though Tab stops on it.)
  const outsideStops = () => [...document.querySelectorAll(TABBABLE)].filter((element) =>
    !client.contains(element) && !element.closest('dialog') && !element.disabled
    && !(element.hasAttribute('tabindex') && element.tabIndex < 0)
    && element.getClientRects().length > 0);
  // Where the form lies among them: the stops before it and after it.
  const formFollows = (element) =>
    (client.compareDocumentPosition(element) & Node.DOCUMENT_POSITION_PRECEDING) !== 0;
  // Takes the form's controls out of the browser's tab order until the focus
  // has moved, so that the browser's own Tab goes past the form.
  function letTabPassTheForm() {
    const controls = [...client.querySelectorAll('input, button')]
      .filter((control) => control.tabIndex >= 0);
    for (const control of controls) control.tabIndex = -1;
    setTimeout(() => { for (const control of controls) control.removeAttribute('tabindex'); });
  }
  document.addEventListener('keydown', (event) => {
    if (event.key !== 'Tab') return;
    // WebKit moves the focus on Alt+Tab unless told not to.
    if (event.ctrlKey || event.altKey || event.metaKey || document.querySelector('dialog[open]')) {
      event.preventDefault();
      return;
    }
    const stops = tabStops();
    const focused = document.activeElement;
    const at = stops.indexOf(focused);
    const next = at + (event.shiftKey ? -1 : 1);
    if (at >= 0 && next >= 0 && next < stops.length) {
      event.preventDefault();
      stops[next].focus();
    } else if (at >= 0 || client.contains(focused)) {
      letTabPassTheForm();
    } else {
      // From outside the form: the browser's next stop, unless it lies in the form.
      const outside = outsideStops();
      const index = outside.indexOf(focused);
      const neighbour = outside[index + (event.shiftKey ? -1 : 1)];
      const intoForm = index >= 0 && (event.shiftKey
        ? !formFollows(focused) && (!neighbour || formFollows(neighbour))
        : formFollows(focused) && (!neighbour || !formFollows(neighbour)));
      if (intoForm) {
        event.preventDefault();
        stops[event.shiftKey ? stops.length - 1 : 0].focus();
      }
    }
  });

  // The arrow keys move through a radio group and select the item they reach,
  // wrapping at its ends, as in the windows (WebKit stops at the ends): alone,
  // with Shift or with Ctrl; with Alt or Meta they are the browser's.
  const ARROW_STEPS = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1 };
  document.addEventListener('keydown', (event) => {
    const item = event.target;
    const step = ARROW_STEPS[event.key];
    if (!step || !(item instanceof HTMLInputElement) || item.type !== 'radio'
        || event.altKey || event.metaKey) return;
    event.preventDefault();
    const items = [...document.getElementsByName(item.name)];
    const next = items[(items.indexOf(item) + step + items.length) % items.length];
    next.focus();
    next.checked = true;
    next.dispatchEvent(new Event('change', { bubbles: true }));
  });

  // Enter presses the focused button only with no Shift, Ctrl or Alt held
  // (Space presses it too; neither button is pressed by Escape).
  for (const button of document.querySelectorAll('button')) {
    button.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' && (event.shiftKey || event.ctrlKey || event.altKey))
        event.preventDefault();
    });
  }

  // A modal box with the application title, one OK button and `text`,
  // closed by OK (Enter, Space), Escape or its close box; the focus comes
  // back where it was. Resolves once it is closed.
  function showBox(box, text) {
    return fee.then((module) => new Promise((resolve) => {
      const focused = document.activeElement;
      box.querySelector('.caption span').textContent = module.UTF8ToString(module._ApplicationTitle());
      box.querySelector('.message').textContent = text;
      const close = () => box.close();
      box.querySelector('.ok').onclick = close;
      box.querySelector('.close').onclick = close;
      box.addEventListener('close', () => {
        keepSelection = true;
        if (focused instanceof HTMLElement) focused.focus();
        keepSelection = false;
        resolve();
      }, {once: true});
      // A click on the box or around it leaves the focus on its button.
      box.onmousedown = (event) => {
        if (!(event.target instanceof HTMLButtonElement)) event.preventDefault();
      };
      box.showModal();
      box.querySelector('.ok').focus();
    }));
  }

  function ShowNotice(message) {
    return showBox(byId('notice'), message);
  }

  function ReportUnhandledError(error) {
    const message = error instanceof Error ? error.message : String(error);
    return fee.then((module) => showBox(byId('report'),
      callWithTexts(module, [message], (text) => module._ReportText(text))), () => {});
  }

  // Without the fee module (a browser without WebAssembly, or one that does
  // not let the page's policy admit it) the page says so instead of waiting.
  function ReportNoModule(error) {
    const message = String(error instanceof Error ? error.message : error);
    const report = byId('no-module');
    // The browser's reason, without the loader's advice to its developers.
    report.textContent += message.replace(/^Aborted\((.*)\)\. Build with .*$/, '$1');
    report.hidden = false;
  }

  // One handler at a time, in the order of the events; an error that escapes
  // one is reported and the page goes on.
  let running = Promise.resolve();
  const handle = (handler) => () => {
    running = running.then(handler).catch(ReportUnhandledError);
  };

  function FormCreate(module) {
    module._FormCreate();
  }

  function FormShow() {
    EdZhongbiaojia.focus();
  }

  // The price box may have the focus already (the button pressed without
  // taking it, as an assistive technology's press does): "0" is selected
  // either way.
  function BtQinlinClick() {
    EdZhongbiaojia.value = '0';
    EdFuwufei.value = '0';
    showExplanation('');
    EdZhongbiaojia.focus();
    EdZhongbiaojia.select();
  }

  // The rates and captions are the library's, written into the currency
  // items when the page is made: a change shows at once, module or not.
  function RdHuobiClick() {
    const item = checkedItem('RdHuobi');
    const currency = Number(item.value);
    const foreign = currency !== 0;
    setEnabled(byId('Label1'), foreign);
    setEnabled(EdHuilv, foreign);
    EdHuilv.readOnly = !foreign;
    setEnabled(byId('Label4'), foreign);
    // A foreign currency always brings its preset rate; back to renminbi the
    // caption and the rate stay as they are, greyed.
    if (foreign) {
      EdHuilv.value = item.dataset.rate;
      byId('Label1').textContent = item.dataset.rateCaption;
    }
  }

  function RdYouhuiClick() {
    const discount = itemIndex('RdYouhui') !== 0;
    for (const name of ['Label5', 'Label6', 'EdDiscount']) setEnabled(byId(name), discount);
  }

  // The browser's decimal separator, read at each calculation and paste.
  function userDecimalSeparator() {
    const parts = new Intl.NumberFormat().formatToParts(1.5);
    return parts.find((part) => part.type === 'decimal').value;
  }

  // The form's request, FeeRequest's fields by their names.
  const formRequest = () => ({
    PriceText: EdZhongbiaojia.value,
    UnitIndex: itemIndex('RadioGroup1'),
    ServiceType: itemIndex('RdService'),
    CurrencyIndex: itemIndex('RdHuobi'),
    RateText: EdHuilv.value,
    DiscountIndex: itemIndex('RdYouhui'),
    DiscountText: EdDiscount.value,
  });

  async function BtJisuanClick() {
    const module = await fee;
    const outcome = calculate(module, formRequest(), userDecimalSeparator());
    if (outcome.error !== null) throw new Error(outcome.error);
    for (const notice of outcome.notices) await ShowNotice(notice);
    if (outcome.feeText !== null) {
      EdFuwufei.value = outcome.feeText;
      showExplanation(outcome.explanation);
    }
  }

  // 计算明细: how the fee in the fee box was reached, empty while it shows no
  // calculation's fee; the same text on the print sheet, which shows the
  // calculation and never the live form, whose choices may have changed since.
  function showExplanation(text) {
    byId('details-text').textContent = text;
    byId('details-print').textContent = text;
  }

  // 批量计算: a sheet chosen in the section's file chooser or dropped anywhere
  // on the page, read here and answered by the module a slice at a time with
  // the form's choices, the <progress> and the rows counted between slices;
  // the answer offered as a download named as the windows name it, the notice
  // in the notice box. The sheet never leaves the page.
  const BATCH_SLICE = 20000; // records: some tens of milliseconds a slice
  const nextTask = () => new Promise((resolve) => setTimeout(resolve));
  function offerDownload(pieces, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob(pieces, { type: 'text/csv' }));
    link.download = name;
    link.hidden = true;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }
  async function answerSheet(file) {
    const module = await fee;
    const bytes = new Uint8Array(await file.arrayBuffer());
    setRequest(module, formRequest());
    // (The room made may grow the module's memory, which takes a new view of it.)
    const room = module._BatchSheet(bytes.length);
    module.HEAPU8.set(bytes, room);
    withTexts(module, [file.name, userDecimalSeparator()],
      (name, separator) => module._BatchStart(name, separator));
    const progress = byId('batch-progress');
    const status = byId('batch-status');
    progress.hidden = false;
    const pieces = [];
    try {
      for (let more = true; more;) {
        more = module._BatchStep(BATCH_SLICE) === 1;
        const size = module._BatchAnswerSize();
        if (size > 0) {
          const at = module._BatchAnswerBytes();
          pieces.push(module.HEAPU8.slice(at, at + size));
          module._BatchAnswerTaken();
        }
        progress.value = module._BatchShareRead();
        status.textContent = module.UTF8ToString(module._BatchProgressText());
        if (more) await nextTask(); // the page repaints and takes events
      }
      const name = callWithTexts(module, [file.name], (sheet) => module._BatchAnswerName(sheet));
      if (module._BatchAnswered() === 1) offerDownload(pieces, name);
      const notice = callWithTexts(module, [name], (answer) => module._BatchNoticeText(answer));
      await ShowNotice(notice);
    } finally {
      module._BatchEnd();
      progress.hidden = true;
      status.textContent = '';
    }
  }
  const batchFile = byId('batch-file');
  batchFile.addEventListener('change', () => {
    const file = batchFile.files[0];
    batchFile.value = '';
    if (file) handle(() => answerSheet(file))();
  });
  // A file dragged over the page is taken wherever it is dropped.
  const carriesFiles = (event) => event.dataTransfer && event.dataTransfer.types.includes('Files');
  document.addEventListener('dragover', (event) => {
    if (!carriesFiles(event)) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
    document.documentElement.classList.add('drop-over');
  });
  document.addEventListener('dragleave', (event) => {
    if (!event.relatedTarget) document.documentElement.classList.remove('drop-over');
  });
  document.addEventListener('drop', (event) => {
    document.documentElement.classList.remove('drop-over');
    if (!carriesFiles(event)) return;
    event.preventDefault();
    const file = event.dataTransfer.files[0];
    if (file) handle(() => answerSheet(file))();
  });

  byId('BtJisuan').addEventListener('click', handle(BtJisuanClick));
  byId('BtQinlin').addEventListener('click', handle(BtQinlinClick));
  // The options' handlers need no module and do not wait for one.
  const handleNow = (handler) => () => {
    try {
      handler();
    } catch (error) {
      ReportUnhandledError(error);
    }
  };
  byId('RdHuobi').addEventListener('change', handleNow(RdHuobiClick));
  byId('RdYouhui').addEventListener('change', handleNow(RdYouhuiClick));
  // After a reload or a step back the browser may show the options the user
  // had chosen (Firefox and Chromium restore them without an event): the
  // options' handlers run for what the form shows.
  handleNow(RdHuobiClick)();
  handleNow(RdYouhuiClick)();
  FormShow();
  fee.then((module) => {
    FormCreate(module);
    readyModule = module;
    performance.mark('form-ready');
  }, ReportNoModule);
})();
