// The Time area: its list, the time entry's own view, and the timer in the case window's status bar.
import { registerArea } from '../registry/views';
import { registerCaseSlot } from '../registry/caseSlots';
import { TimeEntryItem } from './views/Item';
import { TimeList } from './views/List';
import { TimerStatus } from './views/TimerStatus';

registerArea({ id: 'time', list: TimeList, items: { timeEntry: TimeEntryItem } });
registerCaseSlot('timerStatus', TimerStatus);
