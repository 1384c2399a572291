// The title of the case window's shown tab (null with none), which the time tracking reports as
// the screen the user works on.
import { createStore } from '../valueStore';

export const caseScreenStore = createStore<string | null>(null);
