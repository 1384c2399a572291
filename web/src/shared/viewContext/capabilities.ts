// What a user may do on a case. The case detail lists the names granted; every gate in the views
// asks `can` with one of these.

export const CAPABILITIES = [
  'matter.read',
  'matter.manage',
  'workproduct.read',
  'evidence.upload',
  'evidence.download',
  'evidence.edit',
  'evidence.flag',
  'evidence.delete',
  'privilege.determine',
  'fact.edit',
  'count.edit',
  'element.edit',
  'gap.edit',
  'person.edit',
  'witness.designate',
  'trial-witness.designate',
  'testimony.approve',
  'timeline.edit',
  'transaction.edit',
  'damages.edit',
  'damages.approve',
  'production.approve',
  'disclosure.export',
  'flag.resolve',
  'suggestion.review',
  'firm.manage',
  'user.manage',
  'ai.query',
  'assistant.panel',
  'authority.read',
  'affidavit.review',
  'time.record',
  'time.manage',
  'task.edit',
  'deadline.edit',
  'composer.read',
  'composer.edit',
  'composer.export',
  'composer.approve',
  'composer.review',
  'composer.comment',
  'audit.read',
] as const;

export type Capability = (typeof CAPABILITIES)[number];

export type Can = (capability: Capability) => boolean;

/** `can` over a granted list; an absent list (the case not read yet) grants nothing. */
export function canFrom(granted: readonly string[] | null | undefined): Can {
  const set = new Set(granted ?? []);
  return (capability) => set.has(capability);
}
