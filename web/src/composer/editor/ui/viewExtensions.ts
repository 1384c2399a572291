// The composer's configuration with the paper's views: the program's kinds drawn by React, the
// footnote and paragraph numbers, the containment of blocks out of view, a caret in view kept
// there without measuring the window around it, and Enter on a selected citation or footnote
// activating it as a click does.
import { Extension, type AnyExtension, type Node as TiptapNode } from '@tiptap/core';
import { NodeSelection, Plugin, PluginKey } from '@tiptap/pm/state';
import { ReactNodeViewRenderer, type ReactNodeViewProps } from '@tiptap/react';
import type { Node as PmNode } from '@tiptap/pm/model';
import type { ComponentType } from 'react';
import { NodeKind } from '../../content/document';
import { composerExtensions, type ComposerExtensionOptions } from '../extensions';
import { AuthorityCiteView } from './AuthorityCiteView';
import { CaptionView } from './CaptionView';
import { caretInViewPlugin } from './caretInView';
import { containmentPlugin } from './containment';
import { paragraphNumbersPlugin } from './paragraphNumbers';
import { EvidenceCiteView } from './EvidenceCiteView';
import { footnoteNumbersPlugin } from './footnoteNumbers';
import { FootnoteView } from './FootnoteView';
import { SignatureView } from './SignatureView';
import { TableOfAuthoritiesView, TableOfContentsView } from './TablesView';

const VIEWS: Readonly<Record<string, ComponentType<ReactNodeViewProps>>> = {
  [NodeKind.evidenceCite]: EvidenceCiteView,
  [NodeKind.authorityCite]: AuthorityCiteView,
  [NodeKind.footnote]: FootnoteView,
  [NodeKind.caption]: CaptionView,
  [NodeKind.signatureBlock]: SignatureView,
  [NodeKind.tableOfContents]: TableOfContentsView,
  [NodeKind.tableOfAuthorities]: TableOfAuthoritiesView,
};

const INLINE_VIEWS: ReadonlySet<string> = new Set([NodeKind.evidenceCite, NodeKind.authorityCite, NodeKind.footnote]);

const PaperViews = Extension.create({
  name: 'composerPaperViews',
  addProseMirrorPlugins() {
    return [
      footnoteNumbersPlugin(),
      paragraphNumbersPlugin(),
      containmentPlugin(),
      caretInViewPlugin(),
      new Plugin({
        key: new PluginKey('composerActivation'),
        props: {
          handleKeyDown(view, event) {
            if (event.key !== 'Enter' || event.shiftKey || event.altKey || event.ctrlKey || event.metaKey) return false;
            const { selection } = view.state;
            if (!(selection instanceof NodeSelection) || !INLINE_VIEWS.has(selection.node.type.name)) return false;
            const dom = view.nodeDOM(selection.from);
            if (!(dom instanceof HTMLElement)) return false;
            (dom.querySelector<HTMLElement>('[data-node-view-wrapper]') ?? dom).click();
            return true;
          },
        },
      }),
    ];
  },
});

// A footnote is drawn anew when its node changes; its number it follows by itself.
function footnoteUpdate(props: { oldNode: PmNode; newNode: PmNode; updateProps: () => void }): boolean {
  if (props.oldNode !== props.newNode) props.updateProps();
  return true;
}

export function composerViewExtensions(options: ComposerExtensionOptions = {}): AnyExtension[] {
  const extensions = composerExtensions(options).map((extension) => {
    const view = VIEWS[extension.name];
    if (!view) return extension;
    const inline = INLINE_VIEWS.has(extension.name);
    const options = extension.name === NodeKind.footnote ? { as: 'span', update: footnoteUpdate } : inline ? { as: 'span' } : {};
    return (extension as TiptapNode).extend({
      addNodeView: () => ReactNodeViewRenderer(view, options),
    });
  });
  return [...extensions, PaperViews];
}
