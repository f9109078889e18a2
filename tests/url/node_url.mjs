// Reads JSON lines of {"input", "base"} from the file named by the first
// argument and prints, per line, the href Node's URL gives, or null when
// it throws.
import { readFileSync } from 'node:fs';

const lines = readFileSync(process.argv[2], 'utf8').split('\n').filter((line) => line !== '');
const out = [];
for (const line of lines) {
  const { input, base } = JSON.parse(line);
  try {
    out.push(JSON.stringify(new URL(input, base ?? undefined).href));
  } catch {
    out.push('null');
  }
}
process.stdout.write(out.join('\n') + '\n');
