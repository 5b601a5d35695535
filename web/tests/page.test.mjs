// The page in Debian's headless chromium, driven by playwright-core (which
// downloads no browser): typing sizes, refusals show, units switch, links
// restore a case, the page works offline after one visit, downloads are the
// native tervex-size's bytes, and the data sheet prints on one page.
// TERVEX_WEB_SCREENSHOTS=folder keeps screenshots of the page there.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serve } from '../serve.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const native = process.env.TERVEX_SIZE ?? path.join(root, 'build/bin/tervex-size');
const site = process.env.TERVEX_SITE ?? path.join(root, 'build-web/site');
const shots = process.env.TERVEX_WEB_SCREENSHOTS;
const work = mkdtempSync(path.join(tmpdir(), 'tervex-page-'));

// As root chromium needs --no-sandbox; the rest keep it from calling home.
const chromiumArguments = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'];
let server;
let browser;
const elsewhere = []; // requests to any other host: there must be none
let base;

function runNative(args) {
    const r = spawnSync(native, args, { env: { ...process.env, LC_ALL: 'C.UTF-8' } });
    return { code: r.status, out: r.stdout.toString('utf8') };
}

async function open(hash = '', locale = 'en-GB') {
    const context = await browser.newContext({ locale, acceptDownloads: true, viewport: { width: 1280, height: 900 } });
    const page = await context.newPage();
    page.on('pageerror', (error) => assert.fail(`page error: ${error.message}`));
    page.on('request', (request) => {
        if (!/^(blob|data):/.test(request.url()) && !request.url().startsWith(base + '/'))
            elsewhere.push(request.url());
    });
    await page.goto(`${base}/index.html${hash}`);
    await page.waitForSelector('body[data-ready="true"]');
    return page;
}

async function screenshot(page, name) {
    if (shots)
        await page.screenshot({ path: path.join(shots, name), fullPage: true });
}

before(async () => {
    server = await serve(site);
    base = `http://127.0.0.1:${server.address().port}`;
    browser = await chromium.launch({ executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium', args: chromiumArguments });
});

after(async () => {
    await browser?.close();
    server?.close();
    rmSync(work, { recursive: true, force: true });
});

test('typing sizes the case, a refused entry is shown with the command line\'s reason', async () => {
    const page = await open();
    assert.equal(await page.textContent('#recommended'), 'Brenlow Tervex TX20');
    await page.fill('#in-flow', '500');
    assert.equal(await page.textContent('#recommended'), 'Brenlow Tervex TX50');
    await page.waitForFunction(() => document.getElementById('chart-image').naturalWidth > 0); // the chart is drawn
    await screenshot(page, 'web-page.png');

    await page.fill('#in-cold-pressure', '17');
    const expected = runNative(['--json', '--flow', '500', '--cold-pressure', '17']);
    assert.equal(await page.textContent('#refusal'), `Not sized: ${JSON.parse(expected.out).error}`);
    assert.match(await page.textContent('#in-cold-pressure-why'), /outside the allowed range/);
    assert.equal(await page.getAttribute('#in-cold-pressure', 'aria-invalid'), 'true');
    assert.equal(await page.textContent('#actual_flow'), '');
    await screenshot(page, 'web-refused.png');
    await page.context().close();
    assert.deepEqual(elsewhere, []);
});

test('the units switch converts the shown values; a link restores the case', async () => {
    const page = await open();
    await page.fill('#in-flow', '500');
    await page.selectOption('#units', 'U.S.');
    assert.equal(await page.inputValue('#in-flow'), '131.60');
    assert.equal(await page.inputValue('#in-cold-pressure'), '58.00');
    assert.match(await page.textContent('#in-flow-unit'), /U\.S\. gpm/);
    await page.fill('#in-outlet-normal', '110');
    await page.click('#share');
    const link = page.url();
    assert.match(link, /#v=1&units=U\.S\.&flow=131\.60&outlet-normal=110$/);
    const shown = await page.textContent('#results');
    await screenshot(page, 'web-us-case.png');

    const again = await open(link.slice(link.indexOf('#')), 'de-DE');
    assert.equal(await again.inputValue('#in-flow'), '131,60'); // the browser's language's separator
    assert.equal(await again.inputValue('#units'), 'U.S.');
    assert.equal((await again.textContent('#results')).replaceAll(',', '.'), shown);
    await again.context().close();

    const bad = await open('#v=1&flow=abc&colour=red&cold-pressure=5');
    assert.match(await bad.textContent('#link-message'), /Not taken from the link: flow .*; colour/);
    assert.equal(await bad.inputValue('#in-cold-pressure'), '5');
    const unknown = await open('#v=7&flow=400');
    assert.match(await unknown.textContent('#link-message'), /v=7/);
    assert.equal(await unknown.inputValue('#in-flow'), '100.00');
    await page.context().close();
});

test('the report and the schedule results download as the native bytes', async () => {
    const page = await open();
    await page.fill('#in-flow', '500');
    await page.fill('#co-engineer', 'Zoë Ø');
    await page.fill('#co-date', '13/12/2026');
    const [report] = await Promise.all([page.waitForEvent('download'), page.click('#report')]);
    const reportFile = path.join(work, 'report.htm');
    runNative(['--flow', '500', '--engineer', 'Zoë Ø', '--date', '13/12/2026', '--report', reportFile]);
    assert.deepEqual(readFileSync(await report.path()), readFileSync(reportFile));

    const schedule = path.join(root, 'data/sample-schedule.csv');
    await page.setInputFiles('#schedule-file', schedule);
    await page.waitForSelector('#schedule-table tbody tr');
    const [csv] = await Promise.all([page.waitForEvent('download'), page.click('#schedule-download')]);
    const resultFile = path.join(work, 'sized.csv');
    runNative(['--schedule', schedule, '--output', resultFile]);
    assert.deepEqual(readFileSync(await csv.path()), readFileSync(resultFile));
    await screenshot(page, 'web-schedule.png');

    // The data sheet prints on one page, A4 and Letter alike.
    await page.emulateMedia({ media: 'print' });
    await screenshot(page, 'web-datasheet.png');
    for (const format of ['A4', 'Letter']) {
        const pdf = (await page.pdf({ format })).toString('latin1');
        assert.equal(pdf.match(/\/Type\s*\/Page\b/g).length, 1, format);
    }
    await page.context().close();
});

test('the page can be installed as an app', async () => {
    // A profile of its own: the browser offers no installing in a private window.
    const profile = mkdtempSync(path.join(work, 'profile-'));
    const context = await chromium.launchPersistentContext(profile, {
        executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium', args: chromiumArguments,
    });
    try {
        const page = await context.newPage();
        await page.goto(`${base}/index.html`);
        await page.evaluate(() => navigator.serviceWorker.ready);
        const cdp = await context.newCDPSession(page);
        assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
    } finally {
        await context.close();
    }
});

test('after one visit the page sizes with the server stopped', async () => {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(`${base}/index.html`);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    await page.waitForSelector('body[data-ready="true"]');
    await new Promise((resolve) => server.close(resolve));
    server.closeAllConnections?.();
    await page.reload();
    await page.waitForSelector('body[data-ready="true"]');
    await page.fill('#in-flow', '500');
    assert.equal(await page.textContent('#recommended'), 'Brenlow Tervex TX50');
    await context.close();
});
