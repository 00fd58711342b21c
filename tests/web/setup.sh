#!/usr/bin/env bash
# What the browser tests and the web budgets need (sourced by tests/web/run and tests/web/bench, from the
# repository's top): Debian's chromium, Node.js with npm, and the pinned puppeteer-core of package-lock.json.
source scripts/deps.sh

tumblerun_web_test_deps() {
  # The browser comes from Debian, like everything else the project installs.
  TUMBLERUN_PACKAGES=(chromium)
  tumblerun_install_deps
  local tool
  for tool in node npm; do
    if ! command -v "$tool" >/dev/null; then
      echo "tests/web: $tool is missing (Node.js 18 or newer with npm)" >&2
      exit 1
    fi
  done
}

# Installs tests/web/node_modules again only when the lock file changed since the last install; puppeteer-core
# never downloads a browser, and no install script runs.
tumblerun_web_test_modules() {
  local lock_sum
  lock_sum=$(sha256sum tests/web/package-lock.json | cut -d' ' -f1)
  if [ "$(cat tests/web/node_modules/.tumblerun-lock 2>/dev/null)" != "$lock_sum" ]; then
    (cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
    echo "$lock_sum" > tests/web/node_modules/.tumblerun-lock
  fi
}
