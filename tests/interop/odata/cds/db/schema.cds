namespace shop;

using { managed } from '@sap/cds/common';

entity Customers : managed {
  key ID   : String;
      Name : String;
      Note : String;
      Pad  : String;
}

annotate Customers with {
  modifiedAt @odata.etag;
}
