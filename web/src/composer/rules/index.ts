export * from './caseData';
export * from './evidence';
export * from './drift';
export * from './authority';
export * from './tables';
export * from './caption';
export * from './signature';
