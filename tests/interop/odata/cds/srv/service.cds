using shop from '../db/schema';

service ShopService {
  entity Customers as projection on shop.Customers;
}
