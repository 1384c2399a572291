// A comment thread on a document, with its replies.
export interface CommentAuthor {
  id: string;
  name: string;
}

export interface CommentReply {
  id: string;
  body: string;
  author: CommentAuthor;
  createdAt: string;
}

export interface CommentThread {
  id: string;
  blockId: string | null;
  quote: string | null;
  body: string;
  author: CommentAuthor;
  createdAt: string;
  resolvedAt: string | null;
  resolvedBy: string | null;
  replies: CommentReply[];
}

export interface NewComment {
  body: string;
  blockId: string | null;
  quote: string | null;
  parentId: string | null;
}
