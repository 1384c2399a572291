export * from './document';
export * from './blockId';
export * from './caseData';
export * as blocks from './blocks';
export * from './templates';
export * from './text';
export * from './links';
export * from './changes';
