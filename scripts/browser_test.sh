#!/usr/bin/env bash
# Runs the browser tests (tests/browser) against the built page in build-web/: Debian's chromium,
# driven by playwright-core from the npm registry (kept in build-web/npm; no browser of its own is
# downloaded). Screenshots are kept in build-web/shots (VELLARIA_SHOTS names another folder).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${VELLARIA_WEB_BUILD:-build-web}
version=1.57.0
npm_dir=$out/npm
if [ "$(node -p "try { require('./$npm_dir/node_modules/playwright-core/package.json').version } catch (e) { '' }")" != "$version" ]; then
  mkdir -p "$npm_dir"
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --no-audit --no-fund --no-save --prefix "$npm_dir" \
    "playwright-core@$version" >/dev/null
fi
export VELLARIA_WEB_BUILD=$out
NODE_PATH=$npm_dir/node_modules exec node --test tests/browser/
