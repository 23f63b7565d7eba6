# Sourced by the web build scripts: Debian's emscripten 3.1.6 under the system's Node.
# Its tools need Debian's node modules (acorn) on NODE_PATH, and Node's own fetch breaks the
# 3.1.6 loader on file paths (configure runs its test programs under node too).
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
export NODE_OPTIONS=--no-experimental-fetch
