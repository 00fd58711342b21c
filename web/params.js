// The game's command line from the page's address: ?seed=S, ?scene=N, ?autoplay=1, ?record=NAME and
// ?replay=NAME. The address is outside input, so every value is checked against a narrow pattern before
// it reaches the game; a bad one is left out with a warning naming the parameter.

const kWholeNumber = /^[0-9]{1,10}$/;
const kSceneIndex = /^[0-9]{1,3}$/;
// A recording's name becomes a file name in the game's file system: letters, digits, '-' and '_' only.
const kReplayName = /^[A-Za-z0-9_-]{1,40}$/;

export const kReplayFolder = '/replays';

export function replayPath(name) {
  return `${kReplayFolder}/${name}`;
}

function isOn(value) {
  return value === '' || value === '1' || value === 'true' || value === 'yes';
}

// Returns {args, warnings, record, replay}: the arguments for the game's main(), a message per value
// left out, and the recording names asked for (null when none).
export function gameArgumentsFrom(search) {
  const query = new URLSearchParams(search);
  const args = [];
  const warnings = [];
  let record = null;
  let replay = null;

  const number = (key, pattern, flag, what) => {
    if (!query.has(key)) return;
    const value = query.get(key);
    if (pattern.test(value)) {
      args.push(flag, String(Number(value)));
    } else {
      warnings.push(`ignoring ?${key}=${value}: ${what} is expected`);
    }
  };
  const name = (key, flag) => {
    if (!query.has(key)) return null;
    const value = query.get(key);
    if (!kReplayName.test(value)) {
      warnings.push(`ignoring ?${key}=${value}: a name of letters, digits, '-' or '_' (at most 40) is expected`);
      return null;
    }
    args.push(flag, replayPath(value));
    return value;
  };

  number('seed', kWholeNumber, '--seed', 'a whole number');
  number('scene', kSceneIndex, '--scene', 'a scene number');
  if (query.has('autoplay')) {
    const value = query.get('autoplay');
    if (isOn(value)) {
      args.push('--autoplay');
    } else if (!(value === '0' || value === 'false' || value === 'no')) {
      warnings.push(`ignoring ?autoplay=${value}: 1 or 0 is expected`);
    }
  }
  record = name('record', '--record');
  replay = name('replay', '--replay');
  return {args, warnings, record, replay};
}
