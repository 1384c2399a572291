/** A brief of `sections` parts as Word puts it on the clipboard (HTML). */
export declare function wordBrief(sections: number): string;
/** The same brief as the clipboard's plain text. */
export declare function wordBriefText(html: string): string;
