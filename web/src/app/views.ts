// The one page shows one of five views, chosen by its address when it loads.

export type ViewChoice =
  | { view: 'cases' }
  | { view: 'case'; matterId: string }
  | { view: 'item'; matterId: string; kind: string; id: string }
  | { view: 'prefs'; pane: string | null; matterId: string | null }
  | { view: 'newcase' };

export function chooseView(search: string): ViewChoice {
  const query = new URLSearchParams(search);
  const given = (name: string) => {
    const value = query.get(name);
    return value === null || value === '' ? null : value;
  };
  const matterId = given('matter');
  switch (query.get('view')) {
    case 'case':
      if (matterId) return { view: 'case', matterId };
      break;
    case 'item': {
      const kind = given('kind');
      const id = given('id');
      if (matterId && kind && id) return { view: 'item', matterId, kind, id };
      break;
    }
    case 'prefs':
      return { view: 'prefs', pane: query.get('pane'), matterId: query.get('matter') };
    case 'newcase':
      return { view: 'newcase' };
  }
  return { view: 'cases' };
}
