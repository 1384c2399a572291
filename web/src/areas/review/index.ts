// The review queue: what the agents found, waiting for a person to accept or reject it.
import { registerArea } from '../registry/views';
import { ReviewList } from './views/List';

registerArea({ id: 'review', list: ReviewList });
