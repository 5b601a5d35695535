// The page: a thin front end over tervex.mjs. Every figure, range, refusal,
// conversion and text comes from the core; this file only shows them, keeps
// the inputs and moves them between fields, links and files.
import { load } from './tervex.mjs';

const LINK_VERSION = '1';
const $ = (id) => document.getElementById(id);
const t = await load();

// The browser's language decides the decimal separator of typed and shown
// numbers, as the region does for the desktop; links and files use a point.
const separator = (1.5).toLocaleString(navigator.language).replace(/[15]/g, '') || '.';
t.setDecimalSeparator(separator);
const toPoint = (text) => (separator === '.' ? text : text.split(separator).join('.'));
const fromPoint = (text) => (separator === '.' ? text : text.split('.').join(separator));

let units = 'metric';
const typed = new Map(); // option -> text the user typed (or a link gave)
const fieldInputs = new Map();
const companyInputs = new Map();
let first = t.page({ units }, false);

function buildFields(page) {
    const box = $('fields');
    for (const field of page.fields) {
        const row = document.createElement('div');
        row.className = 'field';
        const id = 'in-' + field.option;
        row.innerHTML = `<label for="${id}"></label><input id="${id}" name="${field.option}" inputmode="decimal"
            aria-describedby="${id}-unit ${id}-why"><span class="unit" id="${id}-unit"></span>
            <span class="refused" id="${id}-why" aria-live="polite"></span>`;
        row.querySelector('label').textContent = field.label;
        const input = row.querySelector('input');
        input.addEventListener('input', () => {
            typed.set(field.option, input.value);
            update();
        });
        fieldInputs.set(field.option, input);
        box.append(row);
    }
    const company = $('company');
    const today = new Intl.DateTimeFormat(navigator.language, { dateStyle: 'short' }).format(new Date());
    for (const spec of page.company) {
        const row = document.createElement('div');
        row.className = 'field';
        const id = 'co-' + spec.option;
        row.innerHTML = `<label for="${id}"></label><input id="${id}" name="${spec.option}">`;
        row.querySelector('label').textContent = spec.caption;
        const input = row.querySelector('input');
        if (spec.option === 'date')
            input.value = today;
        input.addEventListener('input', update);
        companyInputs.set(spec.option, input);
        company.append(row);
    }
}

function caseOptions() {
    const options = { units };
    for (const [option, text] of typed)
        options[option] = text;
    return options;
}

function reportOptions() {
    const options = caseOptions();
    for (const [option, input] of companyInputs)
        options[option] = input.value;
    return options;
}

// Writes only what changed: every write costs the page a new layout.
function setText(element, text) {
    if (element.textContent !== text)
        element.textContent = text;
}

function setAttribute(element, name, value) {
    if (element.getAttribute(name) !== value)
        element.setAttribute(name, value);
}

let chartSvg = null;
let chartUrl = null;
function showChart(svg) {
    if (svg === chartSvg)
        return;
    chartSvg = svg;
    // As a picture: the browser draws it apart from the page's own layout.
    const image = $('chart-image');
    if (chartUrl)
        URL.revokeObjectURL(chartUrl);
    chartUrl = svg ? URL.createObjectURL(new Blob([svg], { type: 'image/svg+xml' })) : null;
    image.hidden = !svg;
    if (svg)
        image.src = chartUrl;
    else
        image.removeAttribute('src');
}

function showFields(page) {
    for (const field of page.fields) {
        const input = fieldInputs.get(field.option);
        if (!typed.has(field.option) && input.value !== field.default)
            input.value = field.default;
        setText($(input.id + '-unit'), field.range); // the range names the unit
        setText($(input.id + '-why'), field.refused ? `refused: ${field.refused}` : '');
        setAttribute(input, 'aria-invalid', field.refused ? 'true' : 'false');
    }
}

function showResults(page) {
    const size = page.size;
    const results = size.results ?? null;
    setText($('recommended'), page.recommended_text ?? '—');
    for (const key of ['actual_flow', 'actual_cold_pdrop', 'actual_hot_pdrop', 'angle']) {
        const figure = results?.[key];
        setText($(key), figure ? `${figure.text} ${figure.unit}` : page.recommended_text ? '???' : '');
    }
    const refusal = $('refusal');
    refusal.hidden = !size.error;
    setText(refusal, size.error ? `Not sized: ${size.error}` : '');
    const notes = $('notes');
    const noteTexts = size.notes ?? [];
    if (notes.dataset.texts !== JSON.stringify(noteTexts)) {
        notes.dataset.texts = JSON.stringify(noteTexts);
        notes.replaceChildren(...noteTexts.map((note) => {
            const item = document.createElement('li');
            item.textContent = note;
            return item;
        }));
        notes.dataset.empty = noteTexts.length ? 'false' : 'true';
    }
    showChart(page.chart);
    $('report').disabled = !page.chart;
    $('print').disabled = !page.chart;
}

function update() {
    const page = t.page(caseOptions());
    showFields(page);
    showResults(page);
    return page;
}

function linkFragment() {
    const parts = [`v=${LINK_VERSION}`, `units=${encodeURIComponent(units)}`];
    for (const [option, text] of typed)
        parts.push(`${option}=${encodeURIComponent(toPoint(text))}`);
    return parts.join('&');
}

// Restores a case from the address; what is not taken is said, not guessed.
function openLink() {
    const hash = location.hash.replace(/^#/, '');
    if (!hash)
        return;
    const params = new URLSearchParams(hash);
    const notTaken = [];
    if (params.get('v') !== LINK_VERSION) {
        say(`This link's format (v=${params.get('v') ?? 'none'}) is not known here: the defaults are shown.`);
        return;
    }
    const names = new Set(first.fields.map((field) => field.option));
    const linkUnits = params.get('units') ?? 'metric';
    if (!t.page({ units: linkUnits }, false).error)
        units = t.page({ units: linkUnits }, false).units === 'u.s.' ? 'U.S.' : 'metric';
    else
        notTaken.push(`units=${linkUnits}`);
    for (const [name, value] of params) {
        if (name === 'v' || name === 'units')
            continue;
        if (!names.has(name)) {
            notTaken.push(name);
            continue;
        }
        const text = fromPoint(value);
        const field = t.page({ units, [name]: text }, false).fields.find((f) => f.option === name);
        if (field.refused)
            notTaken.push(`${name} (${field.refused})`);
        else
            typed.set(name, text);
    }
    for (const [option, text] of typed)
        fieldInputs.get(option).value = text;
    if (notTaken.length)
        say(`Not taken from the link: ${notTaken.join('; ')}. The defaults are shown for those.`);
}

function say(text) {
    const message = $('link-message');
    message.hidden = !text;
    message.textContent = text;
}

function download(bytes, name, type) {
    const url = URL.createObjectURL(new Blob([bytes], { type }));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 1000);
}

// A CSV text into rows of cells, for showing the results as a table.
function parseCsv(text) {
    const rows = [];
    let row = [];
    let cell = '';
    let quoted = false;
    for (let i = 0; i < text.length; ++i) {
        const c = text[i];
        if (quoted) {
            if (c === '"' && text[i + 1] === '"') {
                cell += '"';
                ++i;
            } else if (c === '"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c === '"') {
            quoted = true;
        } else if (c === ',') {
            row.push(cell);
            cell = '';
        } else if (c === '\n' || c === '\r') {
            if (c === '\r' && text[i + 1] === '\n')
                ++i;
            row.push(cell);
            rows.push(row);
            row = [];
            cell = '';
        } else {
            cell += c;
        }
    }
    if (cell || row.length)
        rows.push([...row, cell]);
    return rows;
}

const escapeHtml = (text) => text.replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' })[c]);

let scheduleResult = null;
const SHOWN_ROWS = 500; // drawing more at once keeps a long schedule from the screen for seconds

function rowHtml(row) {
    return `<tr${row[row.length - 1] ? ' class="failed"' : ''}>${row.map((c) => `<td>${escapeHtml(c)}</td>`).join('')}</tr>`;
}

function showScheduleRows(header, body, all) {
    const shown = all ? body : body.slice(0, SHOWN_ROWS);
    $('schedule-table').innerHTML = header
        ? `<thead><tr>${header.map((h) => `<th scope="col">${escapeHtml(h)}</th>`).join('')}</tr></thead>` +
          `<tbody>${shown.map(rowHtml).join('')}</tbody>`
        : '';
    const more = $('schedule-more');
    more.hidden = shown.length === body.length;
    more.textContent = `Show all ${body.length} rows (${shown.length} shown)`;
    more.onclick = () => showScheduleRows(header, body, true);
}

async function openSchedule(file) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    const started = performance.now();
    const csv = t.schedule(bytes);
    scheduleResult = { bytes: t.outputBytes(), name: file.name.replace(/\.csv$/i, '') + '-sized.csv' };
    const [header, ...body] = parseCsv(csv);
    showScheduleRows(header, body ?? [], false);
    const failed = body.filter((r) => r[r.length - 1]).length;
    const elapsed = Math.round(performance.now() - started);
    $('schedule-status').textContent = t.exitCode === 2
        ? `${file.name}: ${t.error}`
        : `${body.length} valves sized from ${file.name}${failed ? `, ${failed} with an error` : ''} (${elapsed} ms).`;
    $('schedule-download').disabled = false;
    document.body.dataset.scheduleMs = String(elapsed);
}

buildFields(first);
// When the first results reach the screen: the frame after they were set.
requestAnimationFrame(() => setTimeout(() => { document.body.dataset.firstResultMs = performance.now().toFixed(0); }));
if (location.hash) {
    openLink();
    $('units').value = units;
    update();
} else {
    // The defaults were sized to build the fields: shown as they are, and
    // the chart follows in the next frame.
    showFields(first);
    showResults(first);
    requestAnimationFrame(() => setTimeout(update));
}

$('units').addEventListener('change', () => {
    const next = $('units').value;
    for (const [option, text] of typed)
        typed.set(option, t.convert(option, text, units, next));
    for (const [option, text] of typed)
        fieldInputs.get(option).value = text;
    units = next;
    update();
});
$('case').addEventListener('submit', (event) => {
    event.preventDefault();
    update();
});
$('share').addEventListener('click', async () => {
    history.replaceState(null, '', '#' + linkFragment());
    say('');
    try {
        await navigator.clipboard.writeText(location.href);
        say('The link to this case is in the address bar and on the clipboard.');
    } catch {
        say('The link to this case is in the address bar.');
    }
});
$('report').addEventListener('click', () => {
    try {
        download(t.report(reportOptions()), 'report.htm', 'text/html');
    } catch (error) {
        say(error.message);
    }
});
$('print').addEventListener('click', () => window.print());
$('schedule-file').addEventListener('change', (event) => {
    const file = event.target.files[0];
    if (file)
        openSchedule(file);
});
$('schedule-download').addEventListener('click', () => {
    if (scheduleResult)
        download(scheduleResult.bytes, scheduleResult.name, 'text/csv');
});
window.addEventListener('hashchange', () => {
    typed.clear();
    say('');
    openLink();
    $('units').value = units;
    update();
});

if ('serviceWorker' in navigator && location.protocol !== 'file:')
    navigator.serviceWorker.register('sw.js').catch(() => {});
document.body.dataset.ready = 'true';
