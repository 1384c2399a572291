// Loads every area folder, each of which registers its views as it loads. A new area folder
// with an index.ts is picked up here without any other file changing.
import.meta.glob(['./*/index.ts', '!./registry/index.ts'], { eager: true });
