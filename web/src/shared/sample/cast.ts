// The sample case's cast: who the people of Harlow Foods v. Brightline Logistics are, which of
// them hold documents (custodians) and which seven the claims treat as witnesses. The people,
// witness and chronology areas build their own records on these ids and names.

export type CastStance = 'CLIENT' | 'FAVORABLE' | 'NEUTRAL' | 'ADVERSE' | 'EXPERT';

export interface CastMember {
  id: string;
  fullName: string;
  role: string;
  organization: string;
  /** Holds documents of the case (the evidence names them as custodian). */
  custodian: boolean;
  /** One of the witnesses the claims link to facts. */
  witness: boolean;
  stance: CastStance;
}

const member = (
  id: string, fullName: string, role: string, organization: string, stance: CastStance,
  custodian: boolean, witness: boolean,
): CastMember => Object.freeze({ id, fullName, role, organization, stance, custodian, witness });

export const SAMPLE_CAST: readonly CastMember[] = Object.freeze([
  member('person-marcus-hale', 'Marcus Hale', 'Director of operations', 'Harlow Foods, Inc.', 'CLIENT', true, true),
  member('person-priya-anand', 'Priya Anand', 'Quality assurance manager', 'Harlow Foods, Inc.', 'CLIENT', true, true),
  member('person-lena-ortiz', 'Lena Ortiz', 'Controller', 'Harlow Foods, Inc.', 'CLIENT', true, true),
  member('person-dana-whitfield', 'Dana Whitfield', 'Account manager', 'Brightline Logistics, LLC', 'ADVERSE', false, true),
  member('person-tomas-reyes', 'Tomás Reyes', 'Night dispatcher', 'Brightline Logistics, LLC', 'NEUTRAL', false, true),
  member('person-greg-novak', 'Greg Novak', 'Driver, trailer 2291', 'Brightline Logistics, LLC', 'FAVORABLE', false, true),
  member('person-alan-cho', 'Dr. Alan Cho', 'Refrigeration engineer', 'Cho Thermal Consulting', 'EXPERT', false, true),
  member('person-ruth-castellano', 'Ruth Castellano', 'Chief executive officer', 'Brightline Logistics, LLC', 'ADVERSE', false, false),
]);

export function castMember(id: string): CastMember | undefined {
  return SAMPLE_CAST.find((person) => person.id === id);
}

/** The seven witnesses of the claims, in cast order. */
export function castWitnesses(): CastMember[] {
  return SAMPLE_CAST.filter((person) => person.witness);
}
