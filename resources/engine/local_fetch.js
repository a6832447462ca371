// fetch() for local1 addresses. This engine's fetch refuses custom schemes, while
// XMLHttpRequest serves them under the same-origin rule; local1 requests go through it, every
// other request goes to the engine's own fetch unchanged.
(function installLocalFetch() {
  'use strict';
  const engineFetch = globalThis.fetch;
  if (typeof engineFetch !== 'function' || engineFetch.servesLocal1) {
    return;
  }
  const scheme = 'local1:';
  const nullBodyStatuses = [101, 204, 205, 304];

  const addressOf = (input) => {
    try {
      const base = globalThis.document ? document.baseURI : globalThis.location.href;
      return input instanceof Request ? input.url : new URL(String(input), base).href;
    } catch (error) {
      return '';
    }
  };

  const abortError = () => new DOMException('The user aborted a request.', 'AbortError');

  const headersOf = (xhr) => {
    const headers = new Headers();
    for (const line of xhr.getAllResponseHeaders().split(/\r?\n/)) {
      const colon = line.indexOf(':');
      if (colon > 0) {
        try {
          headers.append(line.slice(0, colon).trim(), line.slice(colon + 1).trim());
        } catch (error) {
          // A header the Headers class refuses is left out, as the engine's fetch would.
        }
      }
    }
    return headers;
  };

  // The body as a stream that reads the finished download as it is asked for. The request keeps
  // the body out of the page's memory (the engine holds a blob) until then.
  const bodyStream = (downloaded, xhr) => {
    let reader = null;
    return new ReadableStream({
      async pull(controller) {
        reader = reader || (await downloaded).stream().getReader();
        const chunk = await reader.read();
        if (chunk.done) {
          controller.close();
        } else {
          controller.enqueue(chunk.value);
        }
      },
      cancel(reason) {
        xhr.abort();
        return reader ? reader.cancel(reason) : undefined;
      },
    }, {highWaterMark: 0});
  };

  // The answer is given once the headers are in, as the engine's fetch gives it; an error after
  // that fails the body instead.
  const viaXhr = async (request) => {
    const body = request.method === 'GET' || request.method === 'HEAD' ? null : await request.arrayBuffer();
    return new Promise((resolve, reject) => {
      if (request.signal.aborted) {
        reject(abortError());
        return;
      }
      const xhr = new XMLHttpRequest();
      let settleBody = null;
      const downloaded = new Promise((done, failed) => {
        settleBody = {done, failed};
      });
      downloaded.catch(() => {});
      let answered = false;
      const fail = (error) => {
        request.signal.removeEventListener('abort', abort);
        if (answered) {
          settleBody.failed(error);
        } else {
          reject(error);
        }
      };
      const abort = () => xhr.abort();
      xhr.open(request.method, request.url);
      xhr.responseType = 'blob';
      request.headers.forEach((value, name) => {
        try {
          xhr.setRequestHeader(name, value);
        } catch (error) {
          // Headers a page may not set stay unset, as with the engine's fetch.
        }
      });
      request.signal.addEventListener('abort', abort);
      xhr.onreadystatechange = () => {
        if (xhr.readyState !== XMLHttpRequest.HEADERS_RECEIVED || answered) {
          return;
        }
        answered = true;
        const status = xhr.status || 200;
        const empty = nullBodyStatuses.includes(status) || request.method === 'HEAD';
        try {
          const response = new Response(empty ? null : bodyStream(downloaded, xhr),
                                        {status, statusText: xhr.statusText, headers: headersOf(xhr)});
          Object.defineProperty(response, 'url', {value: xhr.responseURL || request.url});
          resolve(response);
        } catch (error) {
          // A status no Response can carry.
          reject(new TypeError('Failed to fetch'));
          xhr.abort();
        }
      };
      xhr.onload = () => {
        request.signal.removeEventListener('abort', abort);
        settleBody.done(xhr.response);
      };
      xhr.onerror = () => fail(new TypeError('Failed to fetch'));
      xhr.onabort = () => fail(abortError());
      xhr.send(body);
    });
  };

  const fetch = function fetch(input, init) {
    if (!addressOf(input).startsWith(scheme)) {
      return engineFetch.call(globalThis, input, init);
    }
    let request;
    try {
      request = new Request(input, init);
    } catch (error) {
      return Promise.reject(error);
    }
    return viaXhr(request);
  };
  Object.defineProperty(fetch, 'servesLocal1', {value: true});
  globalThis.fetch = fetch;

  // A worker a local1 page makes from a blob: address never passes the local1 handler, which gives
  // the others this script. It starts instead from a copy of the page's script with this one in
  // front, after the script's directives, on its first line: one script, so that the page's policies
  // for workers apply to it as to the page's own, and its lines keep their numbers.
  // A sandboxed frame, of an opaque origin, reads no local1 address: its workers start as they are.
  if (!globalThis.document || location.protocol !== scheme || globalThis.origin === 'null') {
    return;
  }
  const ownSource = `(${installLocalFetch})();`;
  const largestScript = 16 << 20;
  const blank = String.raw`(?:[ \t\r\f\v]|\/\*[^\n]*?\*\/)*`;
  const gap = String.raw`(?:\s|\/\/[^\n]*|\/\*[\s\S]*?\*\/)*`;
  const literal = String.raw`(?:'(?:[^'\\\n]|\\.)*'|"(?:[^"\\\n]|\\.)*")`;
  // Directives such as 'use strict': string statements ended by a semicolon or a line's end.
  const directive = `${gap}${literal}(?:${blank};|(?=${blank}(?:\\/\\/[^\\n]*)?(?:\\n|$)))`;
  const prologue = new RegExp(`^\\uFEFF?(?:#![^\\n]*\\n)?(?:${directive})*`);
  const createObjectURL = URL.createObjectURL;
  const revokeObjectURL = URL.revokeObjectURL;

  const blobScript = (address) => {
    try {
      const xhr = new XMLHttpRequest();
      xhr.open('GET', address, false);
      xhr.send();
      return xhr.status === 200 && xhr.responseText.length <= largestScript ? xhr.responseText : null;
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
    const end = module ? 0 : prologue.exec(script)[0].length;
    const lead = module ? 'URL.revokeObjectURL(import.meta.url);' : '';
    const text = `${script.slice(0, end)};${lead}${ownSource};${script.slice(end)}`;
    return createObjectURL.call(URL, new Blob([text], {type: 'text/javascript'}));
  };
  // Every connection to one shared worker must name the same address.
  const sharedStarts = new Map();
  const sharedKey = (address, options) => {
    const named = typeof options === 'string' ? {name: options} : Object(options);
    return JSON.stringify([address, named.type || 'classic', String(named.name || ''), named.credentials || 'same-origin']);
  };

  for (const name of ['Worker', 'SharedWorker']) {
    const EngineWorker = globalThis[name];
    if (typeof EngineWorker !== 'function') {
      continue;
    }
    const LocalWorker = function (input, options, ...rest) {
      if (!new.target) {
        throw new TypeError(`Failed to construct '${name}': Please use the 'new' operator.`);
      }
      const address = addressOf(input);
      const module = Boolean(options && typeof options === 'object' && options.type === 'module');
      let start = null;
      if (address.startsWith('blob:')) {
        if (name === 'SharedWorker') {
          const key = sharedKey(address, options);
          if (!sharedStarts.has(key)) {
            sharedStarts.set(key, startingScript(address, module));
          }
          start = sharedStarts.get(key);
        } else {
          start = startingScript(address, module);
        }
      }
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
    globalThis[name] = LocalWorker;
  }
})();
