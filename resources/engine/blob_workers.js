// Blob workers of local1 pages, with local1's fetch: comes after local_fetch.js, whose installer
// it calls and puts in front of a worker's script.
/* global installLocalFetch */
(function installBlobWorkers(addressOf) {
  'use strict';
  const scheme = 'local1:';
  // A worker a local1 page makes from a blob: address never passes the local1 handler, which gives
  // the others this script. It starts instead from a copy of the page's script with this one in
  // front, after the script's directives, on its first line: one script, so that the page's policies
  // for workers apply to it as to the page's own, and its lines keep their numbers.
  // A sandboxed frame, of an opaque origin, reads no local1 address: its workers start as they are.
  if (
    !addressOf ||
    !globalThis.document ||
    location.protocol !== scheme ||
    globalThis.origin === 'null'
  ) {
    return;
  }
  const ownSource = `(${installLocalFetch})();`;
  // The largest script a worker starts from with this one in front. app/local_fetch.cpp writes the
  // number (kLargestWorkerScript) in place of the name as it loads this file: no page can change it.
  const largestScript = LARGEST_SCRIPT;
  const createObjectURL = URL.createObjectURL;
  const revokeObjectURL = URL.revokeObjectURL;

  // Where a script's directive prologue ends: the rule of scheme/directive_prologue.cpp, tested on
  // the same cases (tests/scheme/directive_prologue_cases.json).
  const isLineEnd = (c) => c === '\n' || c === '\r' || c === '\u2028' || c === '\u2029';
  const isBlank = (c) => /\s/.test(c);
  const isWordPart = (c) =>
    c !== undefined && (/[\w$\\]/.test(c) || (c.charCodeAt(0) >= 0x80 && !isBlank(c)));
  const isWordAt = (script, at, word) =>
    script.startsWith(word, at) && !isWordPart(script[at + word.length]);

  const lineEndAt = (script, at) => {
    let end = at;
    while (end < script.length && !isLineEnd(script[end])) {
      end += 1;
    }
    return end;
  };

  // The spaces, line ends and comments from `at`: where the next token starts, and whether a line
  // ends before it, also inside a comment.
  const gapAt = (script, at) => {
    const gap = {next: at, endsLine: false};
    while (gap.next < script.length) {
      const c = script[gap.next];
      if (isBlank(c)) {
        gap.endsLine ||= isLineEnd(c);
        gap.next += 1;
      } else if (script.startsWith('//', gap.next)) {
        gap.next = lineEndAt(script, gap.next);
      } else if (script.startsWith('/*', gap.next)) {
        const close = script.indexOf('*/', gap.next + 2);
        const comment = script.slice(gap.next, close < 0 ? script.length : close + 2);
        gap.endsLine ||= lineEndAt(comment, 0) < comment.length;
        gap.next += comment.length;
      } else {
        break;
      }
    }
    return gap;
  };

  // The end of the string literal that starts at `at`, or -1 when a line ends first. A backslash
  // carries it over a line end.
  const stringEnd = (script, at) => {
    for (let i = at + 1; i < script.length; i += 1) {
      if (script[i] === '\\') {
        i += script.startsWith('\r\n', i + 1) ? 2 : 1;
      } else if (script[i] === script[at]) {
        return i + 1;
      } else if (script[i] === '\n' || script[i] === '\r') {
        return -1;
      }
    }
    return -1;
  };

  // Whether the token at `at` carries the expression before it on over a line end, so that the
  // parser puts no semicolon in there: an operator, a call, an index, a member or a template.
  const continuesExpression = (script, at) => {
    const [c, after] = [script[at], script[at + 1]];
    if (c === '+' || c === '-') {
      return after !== c;
    }
    if (c === '.') {
      return !(after >= '0' && after <= '9');
    }
    if (c === '!') {
      return after === '=';
    }
    const operator = '([`,?*/%<>=&|^'.includes(c);
    return operator || isWordAt(script, at, 'in') || isWordAt(script, at, 'instanceof');
  };

  // Past a byte order mark and a "#!" line, a comment to its line's end that code put after it
  // must not join.
  const statementsStart = (script) => {
    const at = script.startsWith('\uFEFF') ? 1 : 0;
    if (!script.startsWith('#!', at)) {
      return at;
    }
    const lineEnd = lineEndAt(script, at);
    if (lineEnd === script.length) {
      return lineEnd;
    }
    return lineEnd + (script.startsWith('\r\n', lineEnd) ? 2 : 1);
  };

  // A directive is a string alone in its statement, which ends at a semicolon, or where the parser
  // puts one in: at the end, or at a line end that nothing after it carries on over.
  const directivePrologueEnd = (script) => {
    let prologueEnd = statementsStart(script);
    for (;;) {
      const at = gapAt(script, prologueEnd).next;
      const end = script[at] === "'" || script[at] === '"' ? stringEnd(script, at) : -1;
      if (end < 0) {
        return prologueEnd;
      }
      const gap = gapAt(script, end);
      if (script[gap.next] === ';') {
        prologueEnd = gap.next + 1;
      } else if (
        gap.next === script.length ||
        (gap.endsLine && !continuesExpression(script, gap.next))
      ) {
        prologueEnd = end;
      } else {
        return prologueEnd;
      }
    }
  };

  const blobScript = (address) => {
    try {
      const xhr = new XMLHttpRequest();
      xhr.open('GET', address, false);
      xhr.send();
      return xhr.status === 200 && xhr.responseText.length <= largestScript
        ? xhr.responseText
        : null;
    } catch (error) {
      return null;
    }
  };
  const startingScript = (address, module) => {
    const script = blobScript(address);
    if (script === null) {
      return null;
    }
    // A module's own imports run before it; its address goes once it runs.
    const end = module ? 0 : directivePrologueEnd(script);
    const lead = module ? 'URL.revokeObjectURL(import.meta.url);' : '';
    const text = `${script.slice(0, end)};${lead}${ownSource};${script.slice(end)}`;
    return createObjectURL.call(URL, new Blob([text], {type: 'text/javascript'}));
  };
  // Every connection to one shared worker must name the same address.
  const sharedStarts = new Map();
  const sharedKey = (address, options) => {
    const named = typeof options === 'string' ? {name: options} : Object(options);
    return JSON.stringify([
      address,
      named.type || 'classic',
      String(named.name || ''),
      named.credentials || 'same-origin',
    ]);
  };

  // The address a worker of `address` starts from instead, or null where it starts as it is.
  const startOf = (name, address, options, module) => {
    if (!address.startsWith('blob:')) {
      return null;
    }
    if (name !== 'SharedWorker') {
      return startingScript(address, module);
    }
    const key = sharedKey(address, options);
    if (!sharedStarts.has(key)) {
      sharedStarts.set(key, startingScript(address, module));
    }
    return sharedStarts.get(key);
  };

  const localWorker = (name, EngineWorker) => {
    const LocalWorker = function (input, options, ...rest) {
      if (!new.target) {
        throw new TypeError(`Failed to construct '${name}': Please use the 'new' operator.`);
      }
      const address = addressOf(input);
      const module = Boolean(options && typeof options === 'object' && options.type === 'module');
      const start = startOf(name, address, options, module);
      if (start !== null) {
        try {
          return Reflect.construct(EngineWorker, [start, options, ...rest], new.target);
        } catch (error) {
          // A policy of the page's refused our address: the page's own, as it asked.
        } finally {
          // A classic dedicated worker has read its script by now.
          if (name === 'Worker' && !module) {
            revokeObjectURL.call(URL, start);
          }
        }
      }
      return Reflect.construct(EngineWorker, [input, options, ...rest], new.target);
    };
    LocalWorker.prototype = EngineWorker.prototype;
    Object.defineProperty(LocalWorker, 'name', {value: name});
    Object.defineProperty(LocalWorker, 'length', {value: EngineWorker.length});
    return LocalWorker;
  };

  for (const name of ['Worker', 'SharedWorker']) {
    const EngineWorker = globalThis[name];
    if (typeof EngineWorker === 'function') {
      globalThis[name] = localWorker(name, EngineWorker);
    }
  }
})(installLocalFetch());
