// Recordings made in the browser (?record=NAME) are kept in the browser's key-value storage, so that a
// later ?replay=NAME can hand the same text to the game as a file before it starts.

const kPrefix = 'tumblerun.replay.';

export function keepRecording(name, text) {
  if (!name || !text) return false;
  try {
    localStorage.setItem(kPrefix + name, text);
    return true;
  } catch (error) {
    console.warn(`Tumble Run: the recording "${name}" could not be kept (${error.message})`);
    return false;
  }
}

export function keptRecording(name) {
  try {
    return localStorage.getItem(kPrefix + name);
  } catch {
    return null;
  }
}
