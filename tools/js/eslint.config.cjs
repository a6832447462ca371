// The linter's rules for the program's JavaScript. The packages come from build/js-tools
// (tools/install-deps.sh); tools/js/check.sh names that folder in NODE_PATH.
const js = require('@eslint/js');

// What a page's script may use beyond the language; the script for pages names no other global.
const pageGlobals = [
  'Blob',
  'DOMException',
  'Headers',
  'ReadableStream',
  'Request',
  'Response',
  'URL',
  'XMLHttpRequest',
  'document',
  'location',
];

module.exports = [
  js.configs.recommended,
  {
    rules: {
      eqeqeq: 'error',
      'no-var': 'error',
      'prefer-const': 'error',
      'no-unused-vars': ['error', {caughtErrors: 'none'}],
    },
  },
  {
    files: ['resources/engine/*.js'],
    rules: {
      'max-lines-per-function': ['error', {max: 25, skipBlankLines: true, skipComments: true}],
    },
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: 'script',
      globals: {
        ...Object.fromEntries(pageGlobals.map((name) => [name, 'readonly'])),
        // Put in by app/local_fetch.cpp as it loads the script.
        LARGEST_SCRIPT: 'readonly',
      },
    },
  },
  {
    // The pages the program writes itself: tools/cmake/embed_page.cmake puts each script into its
    // page.
    files: ['resources/pages/*.js'],
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: 'script',
      globals: {document: 'readonly', setTimeout: 'readonly'},
    },
  },
  {
    files: ['tests/**/*.mjs'],
    languageOptions: {sourceType: 'module'},
  },
  {
    files: ['tools/js/*.cjs'],
    languageOptions: {sourceType: 'commonjs', globals: {require: 'readonly', module: 'writable'}},
  },
];
