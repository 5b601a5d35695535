// tervex.mjs against the native tervex-size: the same options must give the
// same bytes (output, exit code, message, report, schedule results).
// Run: node --test web/tests/ (TERVEX_SIZE and TERVEX_SITE override where
// the two are found).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const native = process.env.TERVEX_SIZE ?? path.join(root, 'build/bin/tervex-size');
const site = process.env.TERVEX_SITE ?? path.join(root, 'build-web/site');
const t = await (await import(path.join(site, 'tervex.mjs'))).load();
const work = mkdtempSync(path.join(tmpdir(), 'tervex-web-'));
process.on('exit', () => rmSync(work, { recursive: true, force: true }));

function runNative(args, locale = 'C.UTF-8') {
    const r = spawnSync(native, args, { env: { ...process.env, LC_ALL: locale }, encoding: 'buffer' });
    return { code: r.status, out: r.stdout.toString('utf8'), err: r.stderr.toString('utf8') };
}

function argsOf(options) {
    return Object.entries(options).flatMap(([name, value]) => (value === true ? [`--${name}`] : [`--${name}`, value]));
}

// A seeded stream of design cases: both schemes, numbers in and out of their
// ranges, texts that are no number, supplies that cannot give the outlet, flows
// no model passes, and a few unknown options.
function* cases(count) {
    let seed = 19;
    const random = () => {
        seed = (seed + 0x6d2b79f5) | 0;
        let x = Math.imul(seed ^ (seed >>> 15), 1 | seed);
        x = (x + Math.imul(x ^ (x >>> 7), 61 | x)) ^ x;
        return ((x ^ (x >>> 14)) >>> 0) / 4294967296;
    };
    const pick = (list) => list[Math.floor(random() * list.length)];
    const metric = { pressure: [0.5, 12], temp: [2, 95], drop: [5, 60], flow: [5, 9500] };
    const us = { pressure: [8, 180], temp: [36, 203], drop: [5, 60], flow: [2, 2500] };
    const kinds = {
        'cold-pressure': 'pressure', 'hot-pressure': 'pressure', 'cold-temp': 'temp', 'hot-temp': 'temp',
        'outlet-min': 'temp', 'outlet-normal': 'temp', 'outlet-max': 'temp', 'cold-drop': 'drop',
        'hot-drop': 'drop', flow: 'flow',
    };
    for (let i = 0; i < count; ++i) {
        const usUnits = random() < 0.5;
        const ranges = usUnits ? us : metric;
        const options = {};
        if (usUnits || random() < 0.3)
            options.units = usUnits ? pick(['U.S.', 'us', 'U.S.']) : 'metric';
        for (const [option, kind] of Object.entries(kinds)) {
            if (random() < 0.45)
                continue;
            const [low, high] = ranges[kind];
            const roll = random();
            options[option] = roll < 0.03 ? pick(['abc', '', '1,5', '1e400', ' 7 ', '-3', '250'])
                : (low + random() * (high - low)).toFixed(pick([0, 1, 2, 3]));
        }
        if (random() < 0.1)
            options.listing = true;
        if (random() < 0.1)
            options.compare = true;
        if (i % 97 === 5)
            options.units = 'imperial';
        yield options;
    }
}

test('a seeded set of cases gives the native output, exit code and message', () => {
    const seen = new Set();
    for (const options of cases(300)) {
        const expected = runNative([...argsOf(options), '--json']);
        const actual = t.size(options);
        const label = JSON.stringify(options);
        assert.equal(actual, expected.out, label);
        assert.equal(t.exitCode, expected.code, label);
        assert.equal(t.exitCode === 0 ? '' : `tervex-size: ${t.error}\n`, expected.err, label);
        seen.add(t.exitCode === 0 ? (JSON.parse(actual).recommended === null ? 'no valve' : 'sized') : `exit ${t.exitCode}`);
    }
    // The set reaches every outcome it is there for.
    assert.deepEqual([...seen].sort(), ['exit 1', 'exit 2', 'no valve', 'sized']);
});

test('with a decimal comma the module reads and writes numbers as tervex-size does in a German region', () => {
    t.setDecimalSeparator(',');
    try {
        for (const options of [...cases(60)].map((o) => Object.fromEntries(Object.entries(o)
            .map(([k, v]) => [k, typeof v === 'string' && k !== 'units' ? v.replace('.', ',') : v])))) {
            const expected = runNative([...argsOf(options), '--json'], 'de_DE.UTF-8');
            assert.equal(t.size(options), expected.out, JSON.stringify(options));
            assert.equal(t.exitCode, expected.code);
        }
    } finally {
        t.setDecimalSeparator('.');
    }
});

test('an option tervex-size does not know is refused in its words', () => {
    const expected = runNative(['--json', '--colour', 'red']);
    assert.equal(t.size({ colour: 'red' }), expected.out);
    assert.equal(t.exitCode, expected.code);
});

test('reports are the native report byte for byte', () => {
    const company = {
        application: 'Calorifier loop "A" & <B>', engineer: 'Ada Ø. Engineer', 'company-name': 'Heizung GmbH',
        address1: 'Straße 1', address2: '', contact: 'Zoë', phone: '+49 30 1234', email: 'a@example.com',
        date: '13.12.2026',
    };
    const chosen = [...cases(300)].filter((_, i) => i % 15 === 0);
    chosen.push({ flow: '9000' }); // no suitable valve: no report
    for (const [i, options] of chosen.entries()) {
        const all = { ...options, ...company };
        delete all.listing;
        delete all.compare;
        const file = path.join(work, `report-${i}.htm`);
        const expected = runNative([...argsOf(all), '--report', file]);
        let bytes = null;
        try {
            bytes = t.report(all);
        } catch (error) {
            assert.equal(`tervex-size: ${error.message}\n`, expected.err, JSON.stringify(all));
        }
        assert.equal(t.exitCode, expected.code, JSON.stringify(all));
        if (expected.code === 0)
            assert.deepEqual(Buffer.from(bytes), readFileSync(file), JSON.stringify(all));
    }
});

test('schedules in both dialects give the native result file', () => {
    const files = {
        'sample.csv': readFileSync(path.join(root, 'data/sample-schedule.csv')),
        'semicolon.csv': Buffer.from('\ufefftag;units;flow;cold-pressure;outlet-normal;engineer\n' +
            'A-1;metric;500;4,5;45;\n"A;2";U.S.;120,5;60;110;"B; C"\nA-3;metric;abc;4;45;\nA-4;;9000;4;45;\n' +
            'A-5;metric;100;4;95;\n'),
        'empty.csv': Buffer.from(''),
        'broken.csv': Buffer.from('tag,flow\nB-1,100\nB-2,"200\n'),
    };
    for (const [name, bytes] of Object.entries(files)) {
        const file = path.join(work, name);
        const out = path.join(work, `${name}.out`);
        writeFileSync(file, bytes);
        const expected = runNative(['--schedule', file, '--output', out]);
        const actual = t.schedule(new Uint8Array(bytes));
        assert.equal(t.exitCode, expected.code, name);
        if (expected.code !== 2 || readFileSync(out, { flag: 'a+' }).length > 0)
            assert.equal(actual, readFileSync(out, 'utf8'), name);
        if (expected.code === 2)
            assert.equal(`tervex-size: ${file}: ${t.error}\n`, expected.err, name);
    }
});
