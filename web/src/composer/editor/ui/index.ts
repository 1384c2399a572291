export { ComposerContext, NO_CONTEXT, useComposer, type CiteCallbacks, type ComposerContextValue } from './context';
export { composerViewExtensions } from './viewExtensions';
export { PaperContent } from './PaperContent';
export { Toolbar, PARAGRAPH_STYLES, shortcutText, type ToolbarProps, type ParagraphStyle } from './Toolbar';
export { FindBar } from './FindBar';
export { Ruler, RULER_HEIGHT } from './Ruler';
export {
  sampleAuthorityCard, type AuthorityCardData, type AuthorityCardKey, type AuthorityCardLoader, type CardProposition,
} from './authorityCard';
