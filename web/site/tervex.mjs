// The sizer as an ES module, in a browser and under Node 18 or newer:
//   const t = await (await import('./tervex.mjs')).load();
//   t.size({units: 'U.S.', flow: '500'})   the text `tervex-size --json` prints
//   t.exitCode                             the code it would exit with
//   t.report({...})                        the bytes `tervex-size --report` writes
//   t.schedule(csvText)                    the CSV `tervex-size --schedule` writes
// Options are named as tervex-size's, without dashes; their values are
// strings (true for a switch). Every rule is the core's, compiled from the
// same sources as tervex-size.
import createTervexCore from './tervex-core.js';

const encoder = new TextEncoder();
const decoder = new TextDecoder();

function inNode() {
    return typeof process === 'object' && process.versions != null && process.versions.node != null &&
        typeof window === 'undefined';
}

class Tervex {
    constructor(core) {
        this.core = core;
        this.exitCode = 0;
        this.error = ''; // what tervex-size would say on standard error
    }

    // Copies bytes into the module's memory; where they start.
    put(bytes) {
        const at = this.core._tervex_input(bytes.length);
        this.core.HEAPU8.set(bytes, at);
        return at;
    }

    putOptions(options) {
        const parts = [];
        for (const [name, value] of Object.entries(options ?? {})) {
            if (value === false || value === undefined || value === null)
                continue;
            parts.push(name, value === true ? '' : String(value));
        }
        const bytes = encoder.encode(parts.map((part) => part + '\0').join(''));
        return [this.put(bytes), bytes.length];
    }

    outputBytes() {
        const at = this.core._tervex_output();
        return this.core.HEAPU8.slice(at, at + this.core._tervex_output_size());
    }

    finish(code) {
        this.exitCode = code;
        this.error = this.core.UTF8ToString(this.core._tervex_error());
        return code;
    }

    size(options) {
        this.finish(this.core._tervex_size(...this.putOptions(options)));
        return decoder.decode(this.outputBytes());
    }

    report(options) {
        if (this.finish(this.core._tervex_report(...this.putOptions(options))) !== 0)
            throw new Error(this.error);
        return this.outputBytes();
    }

    schedule(csv) {
        const bytes = typeof csv === 'string' ? encoder.encode(csv) : csv;
        this.finish(this.core._tervex_schedule(this.put(bytes), bytes.length));
        return decoder.decode(this.outputBytes());
    }

    // For the page: fields, results and chart of a case, as one object.
    page(options, withChart = true) {
        this.finish(this.core._tervex_page(...this.putOptions(options), withChart ? 1 : 0));
        const page = JSON.parse(decoder.decode(this.outputBytes()));
        page.chart = this.core.UTF8ToString(this.core._tervex_chart()) || null;
        return page;
    }

    // Calls `call` with each string as a C string in the module's memory.
    withStrings(strings, call) {
        const pointers = strings.map((text) => {
            const bytes = encoder.encode(text + '\0');
            const at = this.core._malloc(bytes.length);
            this.core.HEAPU8.set(bytes, at);
            return at;
        });
        try {
            return call(...pointers);
        } finally {
            pointers.forEach((at) => this.core._free(at));
        }
    }

    // A field's text once the units switch from one scheme to the other, as
    // the window shows it.
    convert(option, text, from, to) {
        this.withStrings([option, text, from, to], (...p) => this.core._tervex_convert(...p));
        return decoder.decode(this.outputBytes());
    }

    // The decimal separator of numbers typed and shown ("." unless set).
    setDecimalSeparator(separator) {
        this.withStrings([separator], (p) => this.core._tervex_set_decimal(p));
    }
}

export async function load() {
    const settings = { print() {}, printErr() {} };
    if (inNode()) {
        const { readFile } = await import('node:fs/promises');
        settings.wasmBinary = await readFile(new URL('./tervex-core.wasm', import.meta.url));
    } else {
        settings.locateFile = (name) => new URL(name, import.meta.url).href;
    }
    return new Tervex(await createTervexCore(settings));
}
