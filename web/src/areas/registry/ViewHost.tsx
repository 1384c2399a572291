// Shows a registered view, or its placeholder when there is none or the view fails: a broken area
// takes down its own tab, never the window.
import { Component, Suspense, type ComponentType, type ErrorInfo, type ReactNode } from 'react';

import { findArea } from './areas';
import type { AreaContext, ItemViewMode } from '../../shared/viewContext/context';
import { Placeholder } from './Placeholder';
import { viewRegistry } from './views';

/** Items whose kind has no view yet come with the areas of the second phase. */
export const ITEM_PLACEHOLDER_PHASE = 2;

interface BoundaryProps {
  fallback: ReactNode;
  children: ReactNode;
}

class ViewBoundary extends Component<BoundaryProps, { failed: boolean }> {
  override state = { failed: false };

  static getDerivedStateFromError(): { failed: boolean } {
    return { failed: true };
  }

  override componentDidCatch(error: unknown, info: ErrorInfo): void {
    console.warn('a view failed and shows its placeholder', error, info.componentStack);
  }

  override render(): ReactNode {
    return this.state.failed ? this.props.fallback : this.props.children;
  }
}

function Hosted({ fallback, children }: BoundaryProps) {
  return (
    <ViewBoundary fallback={fallback}>
      <Suspense fallback={<div className="view-state">Loading…</div>}>{children}</Suspense>
    </ViewBoundary>
  );
}

export interface AreaViewHostProps {
  areaId: string;
  context: AreaContext;
}

export function AreaViewHost({ areaId, context }: AreaViewHostProps) {
  const record = findArea(areaId);
  const fallback = <Placeholder title={record?.label ?? areaId} phase={record?.phase ?? ITEM_PLACEHOLDER_PHASE} icon={record?.icon} />;
  const View = viewRegistry.listView(areaId);
  if (!View) return fallback;
  return (
    <Hosted fallback={fallback}>
      <View context={context} />
    </Hosted>
  );
}

export interface ItemViewHostProps {
  kind: string;
  itemId: string;
  title: string;
  mode: ItemViewMode;
  context: AreaContext;
  /** What to show when the kind has no view; the phase placeholder by default. */
  missing?: ReactNode;
}

export function ItemViewHost({ kind, itemId, title, mode, context, missing }: ItemViewHostProps) {
  const fallback = missing ?? <Placeholder title={title} phase={ITEM_PLACEHOLDER_PHASE} />;
  const View: ComponentType<{ context: AreaContext; itemId: string; mode: ItemViewMode }> | undefined =
    viewRegistry.itemView(kind);
  if (!View) return <>{fallback}</>;
  return (
    <Hosted fallback={fallback}>
      <View context={context} itemId={itemId} mode={mode} />
    </Hosted>
  );
}

export function hasItemView(kind: string): boolean {
  return viewRegistry.itemView(kind) !== undefined;
}
