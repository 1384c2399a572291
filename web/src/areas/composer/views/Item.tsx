// A composer document in a tab, an item window or a quick look.
import { DocumentWindow } from '../../../composer/window/DocumentWindow';
import type { ItemViewProps } from '../../../shared/viewContext/context';

export function DocumentItem({ context, itemId, mode }: ItemViewProps) {
  return <DocumentWindow context={context} documentId={itemId} mode={mode} />;
}
