// Loads every panel folder, each of which registers its panel as it loads.
import.meta.glob('./*/index.ts', { eager: true });
